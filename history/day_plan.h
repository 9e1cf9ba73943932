#pragma once

#include "history/play_record.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QTime>

#include <optional>

namespace tov {

// A day as the station will run it: the rows its own day records on the simulated clock,
// in the order they start.
namespace day_plan {

// The rows of what the calendar makes of the day, beside the items that run.
inline const QString kStopDay = QStringLiteral("停播日");
inline const QString kWorkingHours = QStringLiteral("工作时段");

// The calendar's answer for one day, as the station's rules give it.
struct DayCalendar {
    QString stopRule; // empty on a working day
    QString stopMatched;
    bool workingHoursOn = false;
    QTime workStart;
    QTime workEnd;
};

// The day's rule as the plan's first row (the stop day and why, or the working hours), then
// the working hours' start and end at their times.
QList<PlayRecord> calendarRows(const QDate& date, const DayCalendar& calendar);
bool isCalendarRow(const PlayRecord& row);

// "HH:mm:ss-HH:mm:ss kind name item outcome reason", empty fields left out.
QByteArray line(const PlayRecord& row);
// The same as one JSON object on a line.
QByteArray jsonLine(const PlayRecord& row);
// A row of jsonLine back, on its date; nothing when the line is no such object.
std::optional<PlayRecord> fromJsonLine(const QByteArray& line, const QDate& date);
// Orders rows by their start, keeping the order of rows that start together.
void sortByStart(QList<PlayRecord>& rows);

} // namespace day_plan
} // namespace tov
