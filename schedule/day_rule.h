#pragma once

#include <QChar>
#include <QDate>
#include <QString>

#include <utility>

namespace tov {

// The weekday character of a date: 一 for Monday … 日 for Sunday; null for an invalid date.
QChar weekdayCharacter(const QDate& date);

// The days a media task plays on, as its stored text: "每天", a date written "yyyy-MM-dd" (as
// in "指定 2026-12-14"), or weekday characters. Tested as plain substrings, so a rule that is
// none of these is never due and is kept as written.
class DayRule {
public:
    DayRule() = default;
    // Implicit: a task is filled from stored or form texts.
    DayRule(QString text) : text_(std::move(text)) {}

    const QString& text() const { return text_; }
    bool isDueOn(const QDate& date) const;

    bool operator==(const DayRule&) const = default;

private:
    QString text_;
};

} // namespace tov
