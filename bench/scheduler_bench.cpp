// Times a whole station on simulated time, with far more timed tasks than a real station
// holds, and prints the figures. It fails only when the station was not set up as planned.
#include "app/station.h"
#include "platform/recording_system_services.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/sim_player.h"
#include "platform/sim_speech_engine.h"
#include "store/gb18030.h"
#include "timing.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace tov;

const QDate kMonday(2026, 12, 14);

// Tasks spaced evenly from midnight, each with its own media files of one fixed length.
struct Plan {
    int tasks;
    int spacingSeconds;
    int lengthSeconds;
    int itemsPerTask;
    double itemSeconds;
};

QString timeText(int seconds) { return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss")); }

QString taskName(int i) { return QStringLiteral("任务%1").arg(i, 4, 10, QLatin1Char('0')); }

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A station over a temporary data folder on simulated time, every traced event counted.
struct SimulatedStation {
    SimulatedStation(const QDateTime& start, const Plan& plan)
        : plan(plan), clock(start), trace(clock), dialogs(&trace),
          players(clock, [seconds = plan.itemSeconds](const QString&) { return seconds; }),
          speech(clock), platform{clock, dialogs, system, trace, players, speech}
    {
        QObject::connect(&trace, &platform::Trace::recorded, [this](const QDateTime&, const QString& kind) {
            ++events;
            if (kind == QLatin1String("play"))
                ++plays;
        });
        writeTasks();
    }

    // Builds the station and runs its start-up until the main part has loaded.
    void start()
    {
        station = std::make_unique<Station>(platform, DataFolder(dir.path()), true);
        station->start();
        clock.advanceBy(Splash::kLoadMainAfterMs);
    }

    void writeTasks() const
    {
        IniTable table;
        for (int i = 0; i < plan.tasks; ++i) {
            const int start = i * plan.spacingSeconds;
            const QString values[] = {taskName(i), timeText(start), timeText(start + plan.lengthSeconds),
                                      QStringLiteral("60"), QStringLiteral("每天"), QStringLiteral("循环"),
                                      QStringLiteral("开"), QString::number(i + 1), QStringLiteral("0"),
                                      QStringLiteral("1")};
            auto& section = table.addSection(QStringLiteral("FileInfo%1").arg(i + 1));
            for (std::size_t k = 0; k < kMediaTaskKeys.size(); ++k)
                section.entries.append({kMediaTaskKeys[k].key, values[k]});
            writeTaskFile(i);
        }
        IniFile file;
        file.setPath(dir.filePath(MediaTaskStore::kFileName));
        file.writeTable(table);
    }

    // The task's own file as an operator writes it, and its media files.
    void writeTaskFile(int task) const
    {
        const QString crlf = QStringLiteral("\r\n");
        QString text = QStringLiteral("[多媒体文件数量]") + crlf + QStringLiteral("数量=%1").arg(plan.itemsPerTask) + crlf
            + QStringLiteral("[歌曲]") + crlf;
        for (int k = 0; k < plan.itemsPerTask; ++k) {
            const QString media = dir.filePath(QStringLiteral("m%1_%2.mp3").arg(task).arg(k));
            writeBytes(media, QByteArray());
            text += QStringLiteral("%1歌曲名称=").arg(k) + media + crlf;
        }
        writeBytes(dir.filePath(taskName(task) + QStringLiteral(".ini")), gb18030::encode(text));
    }

    Plan plan;
    QTemporaryDir dir;
    platform::SimClock clock;
    platform::Trace trace;
    platform::ScriptedDialogs dialogs;
    platform::RecordingSystemServices system;
    platform::SimPlayerFactory players;
    platform::SimSpeechEngine speech;
    platform::Platform platform;
    qint64 events = 0;
    qint64 plays = 0;
    std::unique_ptr<Station> station;
};

void print(const char* what, double value, const char* unit) { std::printf("%-56s %10.2f %s\n", what, value, unit); }
void print(const char* what, qint64 value) { std::printf("%-56s %10lld\n", what, static_cast<long long>(value)); }

// 2,000 tasks in todayList: what one simulated second of every tick costs.
bool tickCost()
{
    constexpr int kSeconds = 600;
    SimulatedStation sim(QDateTime(kMonday, QTime(9, 59, 55)), {2000, 43, 30, 1, 20});
    const double loadMs = timedMs([&] { sim.start(); });
    const qsizetype today = sim.station->schedule().tasks.todayList().size();
    const qint64 playsBefore = sim.plays;
    const double runMs = timedMs([&] { sim.clock.advanceBy(kSeconds * 1000); });
    print("start-up with 2,000 tasks (table and todayList)", loadMs, "ms");
    print("todayList", today);
    print("one simulated second of all ticks, 2,000 tasks", runMs * 1000 / kSeconds, "us");
    print("items played in those 600 s", sim.plays - playsBefore);
    return today == 2000 && sim.plays > playsBefore;
}

// 200 tasks of 5 minutes with 3-minute items, from midnight to midnight.
bool busyDay()
{
    SimulatedStation sim(QDateTime(kMonday.addDays(-1), QTime(23, 59, 55)), {200, 432, 300, 2, 180});
    const double ms = timedMs([&] {
        sim.start();
        sim.clock.runUntil(QDateTime(kMonday.addDays(1), QTime(0, 0)));
    });
    print("a busy day simulated, 200 tasks of 5 min", ms, "ms");
    print("trace events that day", sim.events);
    print("items played that day", sim.plays);
    return sim.plays >= 400;
}

// The peak resident set of the process, in kB, or -1 when the system does not tell.
qint64 peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

int main()
{
    const bool ticked = tickCost();
    const bool dayRun = busyDay();
    print("peak resident memory (VmHWM), kB", peakRssKb());
    if (!ticked || !dayRun)
        std::fputs("the station did not play as planned\n", stderr);
    return ticked && dayRun ? 0 : 1;
}
