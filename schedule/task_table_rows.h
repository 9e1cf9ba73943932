#pragma once

#include "schedule/task_filter.h"
#include "station/task_file.h"

#include <QList>
#include <QObject>

#include <functional>

namespace tov {

class PlayQueue;
class MediaTaskStore;
struct RunningTask;
namespace platform {
class Clock;
class Dialogs;
} // namespace platform

// What the task table shows and the commands on its rows. Every load of the store shows the
// full table; a filter shows its view until the next load. Row numbers count from 0.
class TaskTableRows : public QObject {
    Q_OBJECT
public:
    static inline const QString kNoTask = QStringLiteral("任务列表中没有任务");

    struct Uses {
        MediaTaskStore& tasks;
        const TaskFiles& taskFiles;
        const platform::Clock& clock;
        platform::Dialogs& dialogs;
        // The shared question routine.
        std::function<bool(const QString& title, const QString& text)> ask;
        PlayQueue& queue;
        RunningTask& running;
    };

    explicit TaskTableRows(const Uses& uses, QObject* parent = nullptr);

    const QList<TaskRow>& rows() const { return rows_; }
    // The row of the running timed task, found by its name and start; −1 when none runs or
    // it is not shown.
    int runningRow() const;
    // The task of a row; nullptr for a row that does not exist.
    const MediaTask* task(int row) const;
    // The task a command (查看, 删除, 开关) works on: the row's; nullptr when there is none,
    // with a message when the table holds no task at all.
    const MediaTask* commandTask(int row);
    // The task 编辑 opens: the row's; on a table without any task, none, and the table starts
    // with the sample task instead.
    const MediaTask* editTask(int row);

    void showAll(); // 全部: the full table, read again
    // Reads the file again; a view that matches no task leaves the table as it was.
    void filter(TaskFilter filter);
    void sort(); // 排序, asked first
    // 开关: asks whether to switch the task on (when it is not "开") or off.
    void switchTask(int row);
    // 删除: refused while one task is left, asked first.
    void deleteTask(int row);

    // The task's own file, for the preview lists; empty for a row that does not exist.
    TaskFile preview(int row) const;
    // 多项插播: the picked entries of the preview go to the play queue, the last picked first,
    // and the running task no longer ends at its end time. False, with a message, when nothing
    // was picked.
    bool insertPicked(const QStringList& preview, QList<int> picked);
    // 全部插播: the whole preview goes to the play queue, which is then checked for missing
    // files under the row's task name.
    void insertAll(const QStringList& preview, int row);

signals:
    void changed();

private:
    void showLoaded();

    Uses p_;
    QList<TaskRow> rows_;
};

} // namespace tov
