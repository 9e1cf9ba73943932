#include "schedule/task_filter.h"

#include "schedule/day_rule.h"

#include <algorithm>
#include <functional>

namespace tov {
namespace {

const QString kDate = QStringLiteral("指定");
const QString kEveryDay = QStringLiteral("每天");
const QString kWeek = QStringLiteral("一二三四五六日");

// A weekday rule of another day: some weekday character, none of today's, not a date or every day.
bool isOtherWeekday(const QString& rule, const QDate& today)
{
    const bool hasWeekday = std::any_of(kWeek.cbegin(), kWeek.cend(), [&](QChar c) { return rule.contains(c); });
    return hasWeekday && !rule.contains(weekdayCharacter(today)) && !rule.contains(kDate) && !rule.contains(kEveryDay);
}

// A rule "指定 yyyy-MM-dd" whose date lies after today, at most span days ahead.
bool isDateWithin(const QString& rule, const QDate& today, int spanDays)
{
    if (!rule.startsWith(kDate))
        return false;
    const QDate date = QDate::fromString(rule.mid(kDate.size()).trimmed(), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && today < date && date <= today.addDays(spanDays);
}

void appendMatching(QList<TaskRow>& out, const QList<TaskRow>& tasks, const std::function<bool(const DayRule&)>& test)
{
    std::copy_if(tasks.cbegin(), tasks.cend(), std::back_inserter(out),
                 [&](const TaskRow& row) { return test(row.task.days); });
}

} // namespace

QList<TaskRow> filterTasks(const QList<TaskRow>& tasks, TaskFilter filter, const QDate& today)
{
    QList<TaskRow> shown;
    appendMatching(shown, tasks, [&](const DayRule& rule) { return rule.isDueOn(today); });
    if (filter == TaskFilter::Today)
        return shown;
    const int span = filter == TaskFilter::Week ? kWeekSpanDays : kMonthSpanDays;
    appendMatching(shown, tasks, [&](const DayRule& rule) { return isOtherWeekday(rule.text(), today); });
    appendMatching(shown, tasks, [&](const DayRule& rule) { return isDateWithin(rule.text(), today, span); });
    return shown;
}

} // namespace tov
