#pragma once

#include "speech/speech_task_form.h"

#include <QObject>

#include <optional>

namespace tov {

class DataFolder;
class SpeechFields;
class SpeechOutput;
class SpeechTaskStore;
namespace platform {
class Clock;
class Dialogs;
} // namespace platform

// The speech task editor (frmTTSModify) without its window: it opens a new task, a stored
// one or a read-only view, checks and saves the form into the task store, and speaks it now.
class SpeechTaskEditor : public QObject {
    Q_OBJECT
public:
    enum class Mode { New, Edit, View };
    static inline const QString kTextNotSaved = QStringLiteral("播音内容文件无法保存，任务未保存，原任务保持不变！");

    struct Uses {
        SpeechTaskStore& store;
        const DataFolder& folder;
        const platform::Clock& clock;
        platform::Dialogs& dialogs;
        SpeechFields& fields;
        SpeechOutput& output;
    };

    explicit SpeechTaskEditor(const Uses& uses, QObject* parent = nullptr);

    // A new task with the defaults, starting today on the first offered voice.
    SpeechTaskForm openNew();
    // The task of section TTS<index> with its text; nothing for a section without a name.
    std::optional<SpeechTaskForm> open(int index, Mode mode);
    void close(); // forgets the task being edited

    Mode mode() const { return mode_; }
    int editIndex() const { return editIndex_; }

    // Checks the form in order and adds or changes the task, then loads the store. False,
    // with the message of the first failing check, when nothing was saved. A delay out of
    // range is set to "0" in the form without a message.
    bool save(SpeechTaskForm& form);
    // 立即播送: the form's text and voice settings go to the speech output, which speaks them.
    void speakNow(const SpeechTaskForm& form);

private:
    bool accepts(SpeechTaskForm& form);
    bool refuse(const QString& text);

    Uses p_;
    Mode mode_ = Mode::New;
    int editIndex_ = 0;
    QString editOldName_;
};

} // namespace tov
