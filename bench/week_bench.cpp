// A busy week of one station on simulated time: timed tasks all day, the hourly chime, a
// daily timed shutdown that the operator declines, a weekly stop day. Prints the time taken,
// what happened and the memory before and after. It fails only when the week did not run as
// planned.
#include "tests/clock/clock_station.h"
#include "timing.h"

#include <cstdio>

namespace {

using namespace tov;
using testing::ClockStation;

constexpr int kDays = 7;
constexpr int kTasksPerDay = 48;      // one every 15 minutes from 08:00
constexpr int kTaskMinutes = 12;
constexpr int kItemsPerTask = 4;
constexpr double kItemSeconds = 200;

QString hhmmss(int seconds) { return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss")); }

void writeWeek(ClockStation& week)
{
    week.option("AlarmTell", true);
    week.option("周日", true);
    week.workingHours(QStringLiteral("08:00:00"), QStringLiteral("22:30:00"));
    week.timedShutdown(QStringLiteral("23:00:00"));
    for (int t = 0; t < kTasksPerDay; ++t) {
        QStringList media;
        for (int k = 0; k < kItemsPerTask; ++k) {
            media << QStringLiteral("t%1_%2.mp3").arg(t).arg(k);
            week.media(media.last(), kItemSeconds);
        }
        const int start = 8 * 3600 + t * 15 * 60;
        week.addTask({QStringLiteral("任务%1").arg(t), hhmmss(start), hhmmss(start + kTaskMinutes * 60), media});
    }
}

// The resident set of the process in kB (VmRSS, or VmHWM for the peak); -1 when unknown.
qint64 memoryKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

void print(const char* what, double value, const char* unit) { std::printf("%-48s %12.2f %s\n", what, value, unit); }
void print(const char* what, qint64 value) { std::printf("%-48s %12lld\n", what, static_cast<long long>(value)); }

} // namespace

int main()
{
    const qint64 rssBefore = memoryKb("VmRSS:");
    ClockStation week(QDateTime(QDate(2026, 12, 14), QTime(7, 0))); // a Monday
    writeWeek(week);
    // Count the trace instead of keeping it: the memory is to be the station's own.
    QObject::disconnect(&week.trace, &platform::Trace::recorded, nullptr, nullptr);
    QMap<QString, qint64> counts;
    QObject::connect(&week.trace, &platform::Trace::recorded,
                     [&counts](const QDateTime&, const QString& kind) { ++counts[kind]; });

    const double ms = timedMs([&] {
        week.start();
        week.clock.runUntil(QDateTime(QDate(2026, 12, 14).addDays(kDays), QTime(7, 0)));
    });
    const qint64 rssAfter = memoryKb("VmRSS:");

    qint64 events = 0;
    for (qint64 n : counts)
        events += n;
    print("a busy week simulated (7 days, 48 tasks a day)", ms, "ms");
    print("simulated seconds per wall-clock second", kDays * 86400.0 / (ms / 1000), "");
    print("trace events", events);
    for (const char* kind : {"play", "chime", "shutdown", "speak", "volume", "status"})
        print(qPrintable(QStringLiteral("  of them \"%1\"").arg(QString::fromLatin1(kind))), counts.value(QString::fromLatin1(kind)));
    print("resident memory before the station (VmRSS), kB", rssBefore);
    print("resident memory after the week (VmRSS), kB", rssAfter);
    print("peak resident memory (VmHWM), kB", memoryKb("VmHWM:"));

    // Six working days of chimes from 8 to 22 o'clock; the shutdown asked and declined daily.
    const bool asPlanned = counts.value(QStringLiteral("chime")) == 6 * 15
        && counts.value(QStringLiteral("shutdown")) == 2 * kDays && counts.value(QStringLiteral("play")) > 0;
    if (!asPlanned)
        std::fputs("the week did not run as planned\n", stderr);
    return asPlanned ? 0 : 1;
}
