/*
 * Builds and serializes a day's play records. calendarRows turns the day's calendar into marker
 * rows, line and jsonLine write one record per line, fromJsonLine reads the JSON form back for a
 * given date, and sortByStart orders records by start time. Calendar rows are told apart from
 * played items only by their kind.
 */
#include "history/day_plan.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace tov::day_plan {
namespace {

const QString kClockFormat = QStringLiteral("HH:mm:ss");

QString clockTime(const QDateTime& t) { return t.toString(kClockFormat); }

PlayRecord calendarRow(const QDate& date, const QTime& start, const QTime& end, const QString& kind,
                       const QString& name, const QString& item = {})
{
    return PlayRecord{.start = QDateTime(date, start), .end = QDateTime(date, end), .kind = kind, .name = name,
                      .item = item};
}

} // namespace

QList<PlayRecord> calendarRows(const QDate& date, const DayCalendar& calendar)
{
    const QTime midnight(0, 0);
    const QTime lastSecond(23, 59, 59);
    // A stop rule takes precedence over working hours: the whole day becomes one row naming the
    // rule and what it matched.
    if (!calendar.stopRule.isEmpty())
        return {calendarRow(date, midnight, lastSecond, kStopDay, calendar.stopRule, calendar.stopMatched)};
    // Without working hours the day is a single all-day row.
    if (!calendar.workingHoursOn)
        return {calendarRow(date, midnight, lastSecond, kWorkingHours, QStringLiteral("24小时"))};
    const QString hours = calendar.workStart.toString(kClockFormat) + QLatin1Char('-') + calendar.workEnd.toString(kClockFormat);
    // With working hours: an all-day row named after the span, for example 08:00:00-22:00:00, then
    // zero-length rows at the start time and at the end time.
    return {calendarRow(date, midnight, lastSecond, kWorkingHours, hours),
            calendarRow(date, calendar.workStart, calendar.workStart, kWorkingHours, QStringLiteral("开始")),
            calendarRow(date, calendar.workEnd, calendar.workEnd, kWorkingHours, QStringLiteral("结束"))};
}

bool isCalendarRow(const PlayRecord& row) { return row.kind == kStopDay || row.kind == kWorkingHours; }

QByteArray line(const PlayRecord& row)
{
    QStringList fields{clockTime(row.start) + QLatin1Char('-') + clockTime(row.end)};
    // Empty text fields are dropped, so the same column can hold different fields on different
    // lines.
    for (const QString& field : {row.kind, row.name, row.item, row.outcome, row.reason})
        if (!field.isEmpty())
            fields << field;
    return fields.join(QLatin1Char(' ')).toUtf8() + '\n';
}

QByteArray jsonLine(const PlayRecord& row)
{
    const QJsonObject object{{"start", clockTime(row.start)}, {"end", clockTime(row.end)},
                             {"seconds", row.seconds},        {"kind", row.kind},
                             {"name", row.name},              {"item", row.item},
                             {"outcome", row.outcome},        {"reason", row.reason}};
    // Compact output keeps the whole record on one line, ended by a newline.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<PlayRecord> fromJsonLine(const QByteArray& line, const QDate& date)
{
    // Unparseable input gives an empty object, whose missing times then fail the check below.
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    const QTime start = QTime::fromString(o.value(QLatin1String("start")).toString(), kClockFormat);
    const QTime end = QTime::fromString(o.value(QLatin1String("end")).toString(), kClockFormat);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    // An item that runs over midnight ends on the next day.
    const QDate endDate = end < start ? date.addDays(1) : date;
    // Only the time of day is stored, so the date comes from the caller; missing text fields read
    // as empty and seconds as 0.
    return PlayRecord{.start = QDateTime(date, start),
                      .end = QDateTime(endDate, end),
                      .seconds = o.value(QLatin1String("seconds")).toInteger(),
                      .kind = o.value(QLatin1String("kind")).toString(),
                      .name = o.value(QLatin1String("name")).toString(),
                      .item = o.value(QLatin1String("item")).toString(),
                      .outcome = o.value(QLatin1String("outcome")).toString(),
                      .reason = o.value(QLatin1String("reason")).toString()};
}

void sortByStart(QList<PlayRecord>& rows)
{
    // The stable sort keeps rows with equal starts in the order they were given.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlayRecord& a, const PlayRecord& b) { return a.start < b.start; });
}

} // namespace tov::day_plan
