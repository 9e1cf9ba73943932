#include "schedule/hourly_chime.h"

#include "platform/trace.h"
#include "station/main_options.h"
#include "station/seams.h"

namespace tov {
namespace {

QTime wholeSeconds(const QTime& t) { return QTime(t.hour(), t.minute(), t.second()); }

} // namespace

QString HourlyChime::text(int hour)
{
    return QStringLiteral("现在是北京时间,") + QString::number(hour) + QStringLiteral(":00整");
}

void HourlyChime::tick(const QTime& now)
{
    if (!due(now))
        return;
    if (tonePending_) {
        p_.speech.playChimeTone();
        tonePending_ = false;
    }
    if (now.second() <= kSpeakAfterSecond)
        return;
    tonePending_ = true;
    lastChimeHour_ = now.hour();
    p_.speech.speakChime(text(now.hour()));
    p_.trace.record(QStringLiteral("chime"), {{"hour", now.hour()}});
}

bool HourlyChime::due(const QTime& now) const
{
    // The clock's own tests first: they fail in all but a few seconds of each hour.
    return now.minute() < kChimeMinutes && now.hour() != lastChimeHour_ && now.hour() != 0
        && p_.options.isOn(QStringLiteral("AlarmTell")) && p_.speech.idleForChime() && p_.stationWorking()
        && insideWorkingHours(now);
}

// Unlike the working time of the schedule, both edges are outside: no chime at an end of 17:00:00.
bool HourlyChime::insideWorkingHours(const QTime& now) const
{
    const QTime t = wholeSeconds(now);
    return p_.options.workingHoursOn() && wholeSeconds(p_.options.workStart()) < t
        && t < wholeSeconds(p_.options.workEnd());
}

} // namespace tov
