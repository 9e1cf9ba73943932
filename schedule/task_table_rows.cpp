/*
 * Holds the rows the task table shows and carries out the row commands through the task store, the
 * task files and the play queue. Each loaded signal from the store rebuilds rows_ as the full
 * table numbered from 1, while filter replaces it with a view numbered by section; both emit
 * changed. Commands take an index into rows_ but act on the task's own stored number, so they work
 * the same in a filtered view.
 */
#include "schedule/task_table_rows.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "schedule/media_task_store.h"
#include "station/play_queue.h"
#include "station/program_info.h"
#include "station/running_task.h"

#include <algorithm>

namespace tov {

TaskTableRows::TaskTableRows(const Uses& uses, QObject* parent) : QObject(parent), p_(uses)
{
    connect(&p_.tasks, &MediaTaskStore::loaded, this, &TaskTableRows::showLoaded);
    // The store may have loaded before this object connected, so the table is filled once here.
    showLoaded();
}

void TaskTableRows::showLoaded()
{
    const QList<MediaTask>& tasks = p_.tasks.rows();
    rows_.clear();
    rows_.reserve(tasks.size());
    // Shown numbers count from 1: index 0 shows 1.
    for (qsizetype r = 0; r < tasks.size(); ++r)
        rows_.append({int(r + 1), tasks[r]});
    emit changed();
}

int TaskTableRows::runningRow() const
{
    const QString& name = p_.running.taskName;
    if (name.isEmpty())
        return -1;
    // A hand-written table may hold one name twice: its start tells them apart. The name alone
    // still finds a task whose start was changed while it ran.
    const auto same = [&](const TaskRow& row) {
        return row.task.name == name && row.task.start.text() == p_.running.startText;
    };
    // The exact match wins; e.g. two rows with the running name, only the second with the running
    // start, give the second row's index.
    auto found = std::find_if(rows_.cbegin(), rows_.cend(), same);
    if (found == rows_.cend())
        found = std::find_if(rows_.cbegin(), rows_.cend(), [&](const TaskRow& row) { return row.task.name == name; });
    // The result indexes rows_, so in a filtered view it is the position in that view.
    return found == rows_.cend() ? -1 : int(found - rows_.cbegin());
}

const MediaTask* TaskTableRows::task(int row) const
{
    return row >= 0 && row < rows_.size() ? &rows_[row].task : nullptr;
}

const MediaTask* TaskTableRows::commandTask(int row)
{
    // The message comes only for an empty table; an out-of-range index on a non-empty one returns
    // nullptr without a message.
    if (rows_.isEmpty())
        p_.dialogs.message(kMessageTitle, kNoTask);
    return task(row);
}

const MediaTask* TaskTableRows::editTask(int row)
{
    if (!rows_.isEmpty())
        return task(row);
    p_.tasks.writeSampleTask();
    return nullptr;
}

void TaskTableRows::showAll() { p_.tasks.load(false); }

void TaskTableRows::filter(TaskFilter filter)
{
    QList<TaskRow> stored;
    // The view is built from the stored sections with their section numbers, not from rows_, so a
    // second filter does not narrow the first.
    for (auto& [number, task] : p_.tasks.storedTasks())
        stored.append({number, std::move(task)});
    QList<TaskRow> shown = filterTasks(stored, filter, p_.clock.now().date());
    // An empty view keeps the current rows and emits no changed.
    if (shown.isEmpty())
        return;
    rows_ = std::move(shown);
    emit changed();
}

void TaskTableRows::sort() { p_.tasks.sortTable(); }

void TaskTableRows::switchTask(int row)
{
    const MediaTask* t = commandTask(row);
    if (!t)
        return;
    // The command always asks for the opposite of the task's current state.
    const bool on = !t->enabled.value();
    const QString question = on ? QStringLiteral("确定要开启该任务吗") : QStringLiteral("确定要关闭该任务吗");
    if (p_.ask(on ? QStringLiteral("开启提示") : question, question))
        p_.tasks.switchTask(t->number.value(), on);
}

void TaskTableRows::deleteTask(int row)
{
    const MediaTask* t = commandTask(row);
    // A refusal by keepsLastTask comes before any question is asked.
    if (!t || p_.tasks.keepsLastTask())
        return;
    const QString question = QStringLiteral("确定要删除“") + t->name + QStringLiteral("”这个任务吗？");
    if (p_.ask(QStringLiteral("删除任务提示"), question))
        p_.tasks.deleteTask(t->number.value());
}

TaskFile TaskTableRows::preview(int row) const
{
    const MediaTask* t = task(row);
    return t ? p_.taskFiles.read(t->name) : TaskFile();
}

bool TaskTableRows::insertPicked(const QStringList& preview, QList<int> picked)
{
    // Indices outside the preview are dropped before the empty check, so a pick of only such
    // indices gets the message.
    picked.removeIf([&](int i) { return i < 0 || i >= preview.size(); });
    if (picked.isEmpty()) {
        p_.dialogs.message(kMessageTitle, QStringLiteral(" 未选中歌曲"));
        return false;
    }
    // Highest index first: picks 0, 3, 1 go to the queue as entries 3, 1, 0.
    std::sort(picked.begin(), picked.end(), std::greater<>());
    QStringList items;
    for (int i : picked)
        items.append(preview[i]);
    p_.queue.addItems(items);
    p_.running.endText.clear();
    return true;
}

void TaskTableRows::insertAll(const QStringList& preview, int row)
{
    p_.queue.addItems(preview);
    const MediaTask* t = task(row);
    // The check runs only when the queue holds something; without a row it gets an empty name.
    if (p_.queue.count() > 0)
        p_.queue.dropMissingItems(t ? t->name : QString());
}

} // namespace tov
