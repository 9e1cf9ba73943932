#pragma once

#include "schedule/media_task.h"
#include "schedule/task_form.h"

#include <QObject>

#include <optional>

namespace tov {

class DataFolder;
class MediaTaskStore;
class TaskFiles;
struct RunningTask;
namespace platform {
class Clock;
class Dialogs;
} // namespace platform

// The media task editor (FormAddTask) without its window: it opens a new task, an existing
// one or a read-only view, and saves the form into the task table and the task's own file.
// Each dialog has an editor of its own, so the task it holds is the one it saves.
class TaskEditor : public QObject {
    Q_OBJECT
public:
    enum class Mode { New, Edit, View };

    struct Uses {
        MediaTaskStore& tasks;
        const TaskFiles& taskFiles;
        const DataFolder& folder;
        const platform::Clock& clock;
        platform::Dialogs& dialogs;
        RunningTask& running;
    };

    explicit TaskEditor(const Uses& uses, QObject* parent = nullptr);

    // A new task with the defaults.
    TaskForm openNew();
    // The row's task with its file's lists, entries that lead nowhere left out. A row without
    // a name opens nothing: an empty table gets the sample task, else the row is removed.
    std::optional<TaskForm> openEdit(const MediaTask& row);
    // As openEdit, but nothing can be saved.
    std::optional<TaskForm> openView(const MediaTask& row);
    void close(); // forgets the task being edited

    Mode mode() const { return mode_; }
    int editIndex() const { return editIndex_; }
    const QString& editOldName() const { return editOldName_; }

    // Checks the form and writes the task's own file, then its row, then (after a rename)
    // removes the file under the old name, and reloads the table. False, with the message, when
    // the form is refused or a write failed; a refused volume is reset to "50" in the form.
    bool save(TaskForm& form);

private:
    void findEditedSection();
    bool accepts(TaskForm& form);
    MediaTask rowOf(const TaskForm& form) const;
    std::optional<TaskForm> open(const MediaTask& row, Mode mode);
    void writeError();

    Uses p_;
    Mode mode_ = Mode::New;
    int editIndex_ = 0;
    QString editOldName_;
};

} // namespace tov
