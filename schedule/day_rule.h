#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace tov {

// The weekday character of a date: 一 for Monday … 日 for Sunday; null for an invalid date.
QChar weekdayCharacter(const QDate& date);

// Whether a task with the day rule device plays on date: the rule holds "每天", the date
// written "yyyy-MM-dd" (as in "指定 2026-12-14"), or the date's weekday character. Plain
// substring tests, so a rule that is none of these is never due.
bool isDueOn(const QString& device, const QDate& date);

} // namespace tov
