// Times (best of five) the task table's views, sort and reload over 2,000 tasks, the window's table included,
// beside the store's own load as the reference, and prints the figures.
#include "app/station.h"
#include "schedule/ui/task_table_panel.h"
#include "tests/sim_station.h"
#include "timing.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kTasks = 2000;
const QDate kWednesday{2026, 12, 16};

// Weekday, every-day and date tasks, out of start order so a sort has work to do.
tov::IniTable taskTable()
{
    const QString rules[] = {QStringLiteral("一三五"), QStringLiteral("每天"), QStringLiteral("二四"),
                             QStringLiteral("指定 ") + kWednesday.addDays(5).toString(QStringLiteral("yyyy-MM-dd"))};
    tov::IniTable table;
    for (int i = 1; i <= kTasks; ++i) {
        auto& section = table.addSection(QStringLiteral("FileInfo%1").arg(i));
        const QTime start = QTime(0, 0).addSecs((kTasks - i) * 40);
        const QString values[] = {
            QStringLiteral("影音任务%1").arg(i), start.toString(QStringLiteral("HH:mm:ss")),
            start.addSecs(30).toString(QStringLiteral("HH:mm:ss")), QStringLiteral("60"), rules[i % 4],
            QStringLiteral("循环"), QStringLiteral("开"), QString::number(i), QStringLiteral("0"), QStringLiteral("1"),
        };
        for (std::size_t k = 0; k < tov::kMediaTaskKeys.size(); ++k)
            section.entries.append({tov::kMediaTaskKeys[k].key, values[k]});
    }
    return table;
}

// The best of five runs: the machine's other work only ever adds time.
double bestMs(const std::function<void()>& work)
{
    double best = timedMs(work);
    for (int i = 1; i < 5; ++i)
        best = std::min(best, timedMs(work));
    return best;
}

void print(const char* what, double ms, double reference)
{
    std::printf("%-44s %9.2f ms  %5.2f x the store's load\n", what, ms, ms / reference);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tov::testing::SimStation sim(QDateTime(kWednesday, QTime(8, 0)));
    tov::IniFile file;
    file.setPath(sim.file(QStringLiteral("【SONG】.ini")));
    if (!file.writeTable(taskTable())) {
        std::fputs("the table could not be written\n", stderr);
        return 1;
    }
    tov::Station& station = sim.start();
    tov::TaskTableRows& rows = station.schedule().taskTable;
    sim.dialogs.setDefaultAnswer(true);

    // Before the window's table exists: the store's load, the logic's rows following it.
    const double reference = bestMs([&] { station.schedule().tasks.load(false); });
    tov::TaskTable shown({.rows = rows,
                          .scheduler = station.schedule().scheduler,
                          .idleWatcher = station.schedule().idleWatcher,
                          .options = station.options(),
                          .status = station.status(),
                          .editors = {.editing = station.schedule().editing,
                                      .platform = station.platform(),
                                      .dialogFlag = station.dialogFlag()}});
    std::printf("%-44s %9.2f ms\n", "store's load without a window (reference)", reference);
    print("reload (全部), window's table following", bestMs([&] { rows.showAll(); }), reference);
    print("本日", bestMs([&] { rows.filter(tov::TaskFilter::Today); }), reference);
    const int today = int(rows.rows().size());
    print("本周", bestMs([&] { rows.filter(tov::TaskFilter::Week); }), reference);
    print("本月", bestMs([&] { rows.filter(tov::TaskFilter::Month); }), reference);
    const int month = int(rows.rows().size());
    print("排序 (sort, one write, reload)", bestMs([&] { rows.sort(); }), reference);
    std::printf("%-44s %5d / %d / %d\n", "rows: 本日 / 本月 / 全部", today, month, int(rows.rows().size()));
    std::printf("%-44s %9d\n", "rows in the window's table", shown.rowCount());
    return rows.rows().size() == kTasks && shown.rowCount() == kTasks ? 0 : 1;
}
