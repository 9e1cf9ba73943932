#pragma once

#include "schedule/media_task.h"
#include "station/task_file.h"
#include "store/data_folder.h"
#include "store/ini_file.h"

#include <QList>
#include <QObject>
#include <QTime>

#include <functional>
#include <utility>

namespace tov {

class MessageLog;
namespace platform {
class Clock;
class Dialogs;
} // namespace platform

// The media task table of 【SONG】.ini: one section "FileInfo<n>" per task. After every
// rewrite the sections are numbered 1 to N in order of start time and each Index equals its
// section's number. The file is the master; every load rebuilds the rows and todayList.
class MediaTaskStore : public QObject {
    Q_OBJECT
public:
    static inline const QString kFileName = QStringLiteral("【SONG】.ini");

    // isWorkingTime: working hours off, or the time of day within them, bounds included.
    MediaTaskStore(const DataFolder& folder, std::function<bool(const QTime&)> isWorkingTime,
                   const platform::Clock& clock, platform::Dialogs& dialogs, MessageLog& log,
                   QObject* parent = nullptr);

    // Reads every FileInfo section in number order. The file is rewritten when asked, or
    // when it breaks the numbering (a gap, an unnamed or extra section, an Index that is
    // missing or differs from its section), so hand-edited sections are kept, renumbered.
    void load(bool rewrite); // IntiLoad
    // Sorts the rows by start time (stable; an unreadable start goes last), renumbers them
    // and replaces the file by them in one write. False when the file was not written.
    bool saveSorted(); // IntiWrite

    // The table rows in order, with the loader's defaults.
    const QList<MediaTask>& rows() const { return rows_; }
    // The switched-on rows due today whose start lies within the working hours, in row order.
    // A row whose start cannot be read as a time of day never plays, so never enters.
    const QList<MediaTask>& todayList() const { return todayList_; }

    // The row stored in section FileInfo<number>, as stored.
    MediaTask storedTask(int number) const;
    // Every named task of the file as it stands now, with the number of its section.
    QList<std::pair<int, MediaTask>> storedTasks() const;
    // Writes the task's ten keys into section FileInfo<number> in one write. False when not written.
    bool writeTask(int number, const MediaTask& task);
    // True, with the message, while the file has fewer than 2 sections: the last task stays.
    bool keepsLastTask();
    // The section a new task is written into: the number of sections + 1, or the next one
    // still free, so a new task never lands on another task's section.
    int newTaskNumber() const;

    // Refused (with a message) while the file has fewer than 2 sections. Removes the task's
    // section and its own file (when that holds a media count), then loads.
    bool deleteTask(int index);
    // Switches the task on ("开") or off ("关") and loads; a missing task is not created.
    void switchTask(int index, bool on);
    // The operator asked to edit a row without a name: an empty table gets the sample
    // task, otherwise that row's section is removed.
    void editUnnamedRow(int index);
    // The sample task in FileInfo1, unless a task is there already; it has no file of its
    // own, so it plays nothing until edited.
    void writeSampleTask();
    // Asks, then sorts and saves the table.
    void sortTable();

signals:
    // The table and todayList were rebuilt: the next-task search starts over.
    void loaded();

private:
    void removeUnnamedRow(int index);
    // Hand-edited numbers out of range are corrected in the table and logged, once.
    void correctRanges(const QString& section, MediaTask& task);
    QList<MediaTask> dueToday() const;

    MessageLog& log_;
    IniFile table_;
    TaskFiles taskFiles_;
    std::function<bool(const QTime&)> isWorkingTime_;
    const platform::Clock& clock_;
    platform::Dialogs& dialogs_;
    QList<MediaTask> rows_;
    QList<MediaTask> todayList_;
};

} // namespace tov
