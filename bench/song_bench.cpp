// Times loading the media task table at a size far beyond a real station's and prints the figures.
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "schedule/media_task_store.h"
#include "station/message_log.h"
#include "timing.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

// The task count sets the table size and is checked at exit, where the row count and the first
// row's name must both match it.
constexpr int kTasks = 2000;

// Every section but the first out of start order, so the rewrite has to sort.
tov::IniTable taskTable()
{
    tov::IniTable table;
    for (int i = 1; i <= kTasks; ++i) {
        auto& section = table.addSection(QStringLiteral("FileInfo%1").arg(i));
        // Start times fall as the section number rises: section 1 starts at 1999 × 40 = 79960 s
        // (22:12:40) and section 2000 at 00:00:00, so ends stay within the day.
        const QTime start = QTime(0, 0).addSecs((kTasks - i) * 40);
        const QString values[] = {
            QStringLiteral("影音任务%1").arg(i), start.toString(QStringLiteral("HH:mm:ss")),
            start.addSecs(30).toString(QStringLiteral("HH:mm:ss")), QStringLiteral("60"),
            i % 3 ? QStringLiteral("一三五") : QStringLiteral("每天"), QStringLiteral("循环"),
            QStringLiteral("开"), QString::number(i), QStringLiteral("0"), QStringLiteral("1"),
        };
        // Values are matched to keys by position, so the array's order must follow kMediaTaskKeys.
        for (std::size_t k = 0; k < tov::kMediaTaskKeys.size(); ++k)
            section.entries.append({tov::kMediaTaskKeys[k].key, values[k]});
    }
    return table;
}

void print(const char* what, double ms) { std::printf("%-52s %9.2f ms\n", what, ms); }

} // namespace

int main()
{
    QTemporaryDir dir;
    const tov::DataFolder folder(dir.path());
    tov::IniFile file;
    file.setPath(folder.file(tov::MediaTaskStore::kFileName));
    // A failed write ends the run with 1 before anything is timed.
    if (!file.writeTable(taskTable())) {
        std::fputs("the table could not be written\n", stderr);
        return 1;
    }

    tov::platform::SimClock clock(QDateTime(QDate(2026, 12, 14), QTime(8, 0)));
    tov::platform::Trace trace(clock);
    tov::platform::ScriptedDialogs dialogs;
    tov::MessageLog log(folder.file(QStringLiteral("【PLAYLOG】.txt")), clock, trace);
    tov::MediaTaskStore store(folder, [](const QTime&) { return true; }, clock, dialogs, log);

    // Timing the rewriting load first means the two later loads read the rewritten, sorted file.
    print("load with rewrite, 2,000 tasks (sort, one write)", timedMs([&] { store.load(true); }));
    print("load, 2,000 tasks, file just written", timedMs([&] { store.load(false); }));
    // The store checks a file written moments ago more closely than a settled one.
    QThread::msleep(100);
    print("load, 2,000 tasks, file settled", timedMs([&] { store.load(false); }));
    std::printf("%-52s %9lld bytes\n", "table file", static_cast<long long>(QFileInfo(file.path()).size()));
    std::printf("%-52s %9lld\n", "rows", static_cast<long long>(store.rows().size()));
    std::printf("%-52s %9lld\n", "todayList (a Monday)", static_cast<long long>(store.todayList().size()));
    // The sort is confirmed when the last section, the one starting at 00:00:00, comes first among
    // the rows. The exit code is 0 only if that holds and all 2,000 rows loaded.
    const bool sorted = store.rows().first().name == QStringLiteral("影音任务%1").arg(kTasks);
    return sorted && store.rows().size() == kTasks ? 0 : 1;
}
