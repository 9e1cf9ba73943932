/*
 * Converts between a TaskForm's day choice and the stored day rule text, sets the day fields when
 * the operator picks an option, and decides which list entries survive opening. A rule written by
 * dayRuleText reads back through readDayRule into the same choice, except an empty weekday rule,
 * which readDayRule leaves unread.
 */
#include "schedule/task_form.h"

#include <QFileInfo>

#include <algorithm>

namespace tov {
namespace {

const QString kEveryDay = QStringLiteral("每天");
const QString kDate = QStringLiteral("指定");

} // namespace

QString dayRuleText(const TaskForm& form)
{
    switch (form.day) {
    case DayChoice::EveryDay:
        return kEveryDay;
    case DayChoice::Date:
        return kDate + QLatin1Char(' ') + form.date.toString(QStringLiteral("yyyy-MM-dd"));
    case DayChoice::Weekdays:
        break;
    }
    QString days;
    // Walking the fixed week rather than form.weekdays puts the days in week order and drops
    // repeats; e.g. ticked "三一一" gives "一三".
    std::copy_if(kWeekCharacters.cbegin(), kWeekCharacters.cend(), std::back_inserter(days),
                 [&](QChar c) { return form.weekdays.contains(c); });
    return days;
}

void readDayRule(TaskForm& form, const QString& rule)
{
    if (rule.isEmpty())
        return;
    // Only the first character picks the choice; a rule starting with a weekday character is read
    // as weekdays wherever its other characters stand.
    const QChar first = rule.front();
    if (first == kEveryDay.front()) {
        form.day = DayChoice::EveryDay;
    } else if (first == kDate.front()) {
        form.day = DayChoice::Date;
        // An unreadable date leaves the picker where it was.
        const QDate date = QDate::fromString(QString(rule).remove(kDate).trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            form.date = date;
    } else if (kWeekCharacters.contains(first)) {
        form.day = DayChoice::Weekdays;
        form.weekdays.clear();
        std::copy_if(kWeekCharacters.cbegin(), kWeekCharacters.cend(), std::back_inserter(form.weekdays),
                     [&](QChar c) { return rule.contains(c); });
    }
}

void chooseDay(TaskForm& form, DayChoice day, bool newTask, const QDate& today)
{
    form.day = day;
    if (day == DayChoice::Weekdays && newTask)
        form.weekdays = kWeekCharacters.left(5);
    if (day == DayChoice::Date)
        form.date = today;
}

bool isReachableEntry(const QString& entry)
{
    const QString item = entry.trimmed();
    // A stream address is kept without a file check; an empty entry is never kept.
    return item.startsWith(QStringLiteral("mms"), Qt::CaseInsensitive) || (!item.isEmpty() && QFileInfo::exists(item));
}

} // namespace tov
