/*
 * Loads a media task into a TaskForm and writes an edited form back to the task's own file and its
 * table row. The editor's state (mode_, editIndex_, editOldName_) is set by openNew or open and
 * read by save, so one of them must run before save, and save ends with close, which clears the
 * name and number. fileOf and fillFromFile convert between the form and the stored file, accepts
 * checks the form, and rowOf builds the row under editIndex_. In Edit mode findEditedSection first
 * finds the task again by its name, since its section number may have moved.
 */
#include "schedule/task_editor.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "schedule/media_task_store.h"
#include "station/program_info.h"
#include "station/running_task.h"
#include "station/task_file.h"
#include "station/task_name.h"

#include <QFile>

namespace tov {
namespace {

// Start and end times are stored to the second, e.g. 08:00:00.
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// The task's file as the form holds it.
TaskFile fileOf(const TaskForm& form)
{
    // The random picture flag is stored as the text "1" or "0", which fillFromFile reads back by
    // comparing with "1".
    return {form.media,
            form.pictures,
            form.randomPictures ? QStringLiteral("1") : QStringLiteral("0"),
            form.switchTime,
            form.insertVideo,
            form.insertMinutes,
            form.upMovePath,
            form.upMoveSpeed,
            form.upMoveRuns};
}

void fillFromFile(TaskForm& form, const TaskFile& file)
{
    form.media = file.media;
    form.insertVideo = file.insertVideoPath;
    form.insertMinutes = file.playInterval;
    form.upMovePath = file.upMovePath;
    form.upMoveSpeed = file.upMoveSpeed;
    form.upMoveRuns = file.upMoveLoopFrequency;
    // Without pictures the picture settings keep their defaults.
    if (!file.pictures.isEmpty()) {
        form.pictures = file.pictures;
        // Any stored mode other than "1" after trimming, an empty one included, means pictures in
        // order.
        form.randomPictures = file.pictureMode.trimmed() == QStringLiteral("1");
        const QString switchTime = file.switchTime.trimmed();
        // A blank stored switch time becomes "3", not the form's own default of "5".
        form.switchTime = switchTime.isEmpty() ? QStringLiteral("3") : switchTime;
    }
    // Filtering comes after the copy, so a task whose entries all fail the check opens with an
    // empty list.
    form.media.removeIf([](const QString& entry) { return !isReachableEntry(entry); });
    form.pictures.removeIf([](const QString& entry) { return !isReachableEntry(entry); });
}

bool isVolume(const QString& text)
{
    bool number = false;
    // toInt fails on text such as "5a" or "", so those are refused along with numbers outside 0 to
    // 100; e.g. " 75 " passes, "101" and "-1" do not.
    const int volume = text.trimmed().toInt(&number);
    return number && volume >= 0 && volume <= 100;
}

} // namespace

TaskEditor::TaskEditor(const Uses& uses, QObject* parent) : QObject(parent), p_(uses) {}

TaskForm TaskEditor::openNew()
{
    mode_ = Mode::New;
    editIndex_ = 0;
    editOldName_.clear();
    TaskForm form;
    form.date = p_.clock.now().date();
    return form;
}

std::optional<TaskForm> TaskEditor::openEdit(const MediaTask& row) { return open(row, Mode::Edit); }

std::optional<TaskForm> TaskEditor::openView(const MediaTask& row) { return open(row, Mode::View); }

std::optional<TaskForm> TaskEditor::open(const MediaTask& row, Mode mode)
{
    if (row.name.isEmpty()) {
        // A row without a name is handed to the store and nothing opens; the caller gets nullopt.
        p_.tasks.editUnnamedRow(row.number.value());
        return std::nullopt;
    }
    // openNew resets the state and gives the new-task defaults, today's date among them, so fields
    // the row cannot supply keep those values; the mode it sets is replaced just after.
    TaskForm form = openNew();
    mode_ = mode;
    editIndex_ = row.number.value();
    editOldName_ = row.name;
    form.name = row.name;
    const QTime start = row.start.value();
    const QTime end = row.end.value();
    // An unreadable start or end keeps the default of 08:00:00 or 23:00:00.
    form.start = start.isValid() ? start : form.start;
    form.end = end.isValid() ? end : form.end;
    form.volume = row.volume.text();
    readDayRule(form, row.days.text());
    form.playMode = row.playMode;
    form.onOff = row.enabled.text();
    form.endAfterItems = row.endsAfterItems.value();
    form.itemLimit = row.itemLimit.text();
    // The file is read last, and fillFromFile also drops the list entries that lead nowhere.
    fillFromFile(form, p_.taskFiles.read(row.name));
    return form;
}

void TaskEditor::close()
{
    editOldName_.clear();
    editIndex_ = 0;
}

bool TaskEditor::accepts(TaskForm& form)
{
    // The volume is reset in the form so the operator finds a usable value when the dialog stays
    // open.
    if (form.volume.trimmed().isEmpty() || !isVolume(form.volume)) {
        p_.dialogs.message(kMessageTitle, QStringLiteral("音量设置不正确！"));
        form.volume = QStringLiteral("50");
        return false;
    }
    // A name of blanks only would name no file.
    if (form.name.trimmed().isEmpty()) {
        p_.dialogs.message(kMessageTitle, QStringLiteral("任务名称不能为空"));
        return false;
    }
    if (!taskNameAccepted(form.name, p_.dialogs))
        return false;
    // The old name is passed so that an edited task keeping its own name is not counted as taken;
    // for a new task it is empty.
    if (isTaskNameTaken(p_.folder, form.name, {.mediaName = editOldName_})) {
        p_.dialogs.message(kMessageTitle, QStringLiteral("该名称已存在，请查看音乐列表和语音列表的内容！"));
        return false;
    }
    return true;
}

MediaTask TaskEditor::rowOf(const TaskForm& form) const
{
    return {form.name.trimmed(),
            form.start.toString(kTimeFormat),
            form.end.toString(kTimeFormat),
            form.volume.trimmed(),
            dayRuleText(form),
            form.playMode,
            form.onOff,
            QString::number(editIndex_),
            flagText(form.endAfterItems),
            form.itemLimit};
}

bool TaskEditor::save(TaskForm& form)
{
    // A view never writes anything.
    if (mode_ == Mode::View)
        return false;
    // findEditedSection may turn an Edit into a New when the task is gone, so the New test below
    // must follow it to give that task a fresh number.
    if (mode_ == Mode::Edit)
        findEditedSection();
    if (mode_ == Mode::New)
        editIndex_ = p_.tasks.newTaskNumber();
    if (!accepts(form))
        return false;
    const MediaTask row = rowOf(form);
    // The old name is trimmed because the row's name is; an old name "Song " saved as "Song" is
    // not a rename.
    const bool renamed = mode_ == Mode::Edit && row.name != editOldName_.trimmed();
    // The file first: the row never points at a task whose file is not written.
    if (!p_.taskFiles.write(row.name, fileOf(form))) {
        writeError();
        return false;
    }
    if (!p_.tasks.writeTask(editIndex_, row)) {
        writeError();
        // A file under a name no row holds would only be in the way.
        if (mode_ == Mode::New || renamed)
            QFile::remove(p_.taskFiles.path(row.name));
        return false;
    }
    if (renamed) {
        // A failed removal of the old file is reported, but the save still succeeds because the
        // new file and row are already written.
        if (!p_.taskFiles.removeRenamed(editOldName_, row.name))
            writeError();
        // The running task is followed to its new name so it is still recognised as running.
        if (p_.running.taskName == editOldName_)
            p_.running.taskName = row.name;
    }
    // The table is read again before close clears the edited name and number.
    p_.tasks.load(false);
    close();
    return true;
}

// A sort or a delete while the dialog was open renumbers the sections: the task is found again
// by its name, its own section first. A task deleted meanwhile is saved as a new one rather
// than over whichever task now holds its number.
void TaskEditor::findEditedSection()
{
    // When several sections hold the old name, the one at the remembered number wins, otherwise
    // the first listed; e.g. the name at sections 2 and 5 with editIndex_ 5 gives 5.
    std::optional<int> found;
    for (const auto& [number, task] : p_.tasks.storedTasks()) {
        if (task.name != editOldName_)
            continue;
        if (number == editIndex_ || !found)
            found = number;
    }
    if (found) {
        editIndex_ = *found;
        return;
    }
    // With the old name cleared, the name check in accepts no longer exempts any task.
    mode_ = Mode::New;
    editOldName_.clear();
}

// Shown after each failed write in save.
void TaskEditor::writeError() { p_.dialogs.message(kMessageTitle, QStringLiteral("写文件时出错")); }

} // namespace tov
