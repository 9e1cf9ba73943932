#pragma once

#include "speech/speech_task.h"
#include "station/task_file.h"
#include "store/data_folder.h"
#include "store/ini_file.h"

#include <QList>
#include <QObject>

namespace tov {

class MessageLog;

// The speech task table of 【TTS】.ini, one section "TTS<n>" per task, and each task's text
// in a content file named after the task. After every rewrite the sections are numbered 1 to
// N in order of start time and each TTS_Index equals its section's number.
class SpeechTaskStore : public QObject {
    Q_OBJECT
public:
    static inline const QString kFileName = QStringLiteral("【TTS】.ini");

    SpeechTaskStore(const DataFolder& folder, MessageLog& log, QObject* parent = nullptr);

    // Reads every TTS section in number order and announces the new list. The file is
    // rewritten first when its numbering is broken (a gap, an unnamed or extra section, a
    // TTS_Index that differs from its section), so hand-edited sections are kept, renumbered.
    void load();
    // Sorts the list by start time (stable; an unreadable start goes last), renumbers it and
    // replaces the file by it in one write; an empty list leaves the placeholder section.
    bool saveAll();

    // The editor's new task: the content file first, then the keys into the next free
    // section, whose number is returned; 0, with nothing added, when the name cannot name a
    // content file or the file cannot be written.
    int add(const SpeechTask& task, const QString& text);
    // The editor's change of the task in section index, whose content file had oldName.
    // Empty lines between paragraphs are taken out of the new text. False, with the old task
    // and its text left as they were, when refused or the content file cannot be written.
    bool change(int index, const QString& oldName, const SpeechTask& task, const QString& text);
    // Removes the task's section and content file, then leaves the file renumbered.
    void remove(int index);
    // Switches the task on ("开") or off ("关") and loads; a missing task is not created.
    void setSwitch(int index, bool on);

    // The loaded tasks in order; the row number of tasks()[k] is k + 1.
    const QList<SpeechTask>& tasks() const { return tasks_; }
    // Section TTS<index> as stored.
    SpeechTask storedTask(int index) const;

    // A text longer than this is refused (and logged): announcements are far shorter, and the
    // whole text is prepared before it is spoken.
    static constexpr qint64 kMaxTextBytes = 32 * 1024;

    // The task's text: "" when its content file is missing, too large or the name is refused.
    // Line breaks come back as "\n", without the one that ends the file.
    QString readContent(const QString& taskName) const;
    bool hasContent(const QString& taskName) const;

signals:
    // The list was read again; today's waiting list follows it.
    void loaded();

private:
    void writeKeys(int index, SpeechTask task);
    // Hand-edited numbers out of range are corrected in the table and logged, once.
    void correctRanges(const QString& section, SpeechTask& task);

    MessageLog& log_;
    IniFile table_;
    TaskFiles contentFiles_;
    QList<SpeechTask> tasks_;
};

} // namespace tov
