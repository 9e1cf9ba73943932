#pragma once

#include "schedule/media_task.h"

#include <QDate>
#include <QList>

namespace tov {

// A row of the task table: the task and the number shown before it (the row number of the
// full table, the section number in a filtered view).
struct TaskRow {
    int number = 0;
    MediaTask task;

    bool operator==(const TaskRow&) const = default;
};

// The views of the table besides the full one: 本日, 本周, 本月.
enum class TaskFilter { Today, Week, Month };

// How many days after today the week and month views reach.
inline constexpr int kWeekSpanDays = 7;
inline constexpr int kMonthSpanDays = 31;

// The tasks the view lists on today, each under its section number: first every task due
// today, then (week and month) the weekday tasks of the other days, then the tasks set for a
// date after today within the span.
QList<TaskRow> filterTasks(const QList<TaskRow>& tasks, TaskFilter filter, const QDate& today);

} // namespace tov
