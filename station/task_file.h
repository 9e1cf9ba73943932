#pragma once

#include "store/data_folder.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace tov {

class MessageLog;

// A task's own file beside its table row. The lists are in play and show order; the other
// values are as stored, for their users to interpret.
struct TaskFile {
    QStringList media;    // full paths, or stream addresses beginning "mms"
    QStringList pictures; // full paths
    QString pictureMode;  // "0" in turn, "1" random
    QString switchTime;   // seconds between pictures
    QString insertVideoPath;
    QString playInterval; // minutes between inserted videos, "0" for none
    QString upMovePath;   // an RTF document shown as up-moving text
    QString upMoveSpeed;
    QString upMoveLoopFrequency;

    bool operator==(const TaskFile&) const = default;
};

// Whether name (without its extension) can name a task's or a script's file: a plain file name
// of the data folder that is none of the station's own tables.
bool isTaskFileName(const QString& name);

// The tasks' own files: the data folder + the task name without surrounding blanks + ".ini".
// A name that is no plain file name of the folder (empty, ".", "..", a separator, a
// character files may not hold, a control character) or that names one of the station's own
// files is refused and logged, so no task can reach a file elsewhere or overwrite a table.
class TaskFiles {
public:
    // Names are at most this many bytes of GB18030; a longer one, cut, would name another
    // task's file.
    static constexpr int kMaxNameBytes = 100;

    TaskFiles(DataFolder folder, MessageLog& log);

    // The task's file; "" when the name is refused.
    QString path(const QString& taskName) const;
    // An empty TaskFile when the file is missing or the name is refused. A file without media
    // (missing, empty, unreadable) and a count beyond the listed items are logged once each.
    TaskFile read(const QString& taskName) const;
    // As read, with the media as files to open (relative paths taken from the data folder):
    // what a task plays.
    TaskFile readToPlay(const QString& taskName) const;
    // The task's media as files to open, read without telling anything: its problems are
    // told when it plays.
    QStringList mediaOf(const QString& taskName) const;
    // Deletes the task's file when it holds a media count; true when a file was deleted.
    bool remove(const QString& taskName) const;
    // Replaces the task's file by file in one atomic write, keys in the order the station has
    // always written them. False when the name is refused or the write failed.
    bool write(const QString& taskName, const TaskFile& file) const;
    // After a task was renamed and its file written under newName: deletes the file under
    // oldName, unless both names lead to one file (a change of letter case where the folder
    // ignores case). True when no file under oldName is left.
    bool removeRenamed(const QString& oldName, const QString& newName) const;

private:
    QStringList resolved(QStringList entries) const;
    void tellOnce(const QString& what, const QString& text) const;

    DataFolder folder_;
    MessageLog& log_;
    mutable QSet<QString> said_;
};

} // namespace tov
