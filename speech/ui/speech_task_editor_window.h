#pragma once

#include "speech/speech_task_editor.h"

#include <QDialog>
#include <QTime>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTimeEdit;

namespace tov {

namespace platform {
class Dialogs;
}

// frmTTSModify: the speech task editor's dialog over SpeechTaskEditor. Each opening builds a
// fresh dialog, which is discarded when it closes; the speech window waits while it is open.
class SpeechTaskEditorWindow : public QDialog {
    Q_OBJECT
public:
    using PickMusic = std::function<void(std::function<void(const QString&)>)>;

    struct Uses {
        SpeechTaskEditor& editor;
        SpeechOutput& output;
        SpeechFields& fields;
        platform::Dialogs& dialogs;
        PickMusic pickMusic;          // the background music list
        std::function<void()> saved;  // the speech window shows its task tab
    };

    static SpeechTaskEditorWindow* openNew(const Uses& uses, QWidget* parent);
    // The task of section TTS<index>; nullptr when it has no name.
    static SpeechTaskEditorWindow* openTask(const Uses& uses, int index, bool readOnly, QWidget* parent);

    // A script made into a task: its title and its text.
    void fill(const QString& name, const QString& content);
    void speakNow(); // 立即播送

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SpeechTaskEditorWindow(const Uses& uses, QWidget* parent);

    void build();
    QWidget* contentBox();
    QWidget* controlBox();
    QWidget* voiceBox();
    QWidget* backgroundBox();
    void showForm(const SpeechTaskForm& form);
    SpeechTaskForm read() const;
    void contentChanged();
    void showVoice(const QString& description);
    void importWave();
    void importText();
    void save();
    void showOutput();

    Uses u_;
    QTime loadedStart_; // with its seconds, which the picker does not show
    QTime loadedEnd_;
    QLineEdit* name_;
    QPlainTextEdit* content_;
    QLabel* length_;
    QDateEdit* startDate_;
    QDateEdit* endDate_;
    QTimeEdit* start_;
    QTimeEdit* end_;
    QLineEdit* interval_;
    QLineEdit* delay_;
    QList<QCheckBox*> weekdays_;
    QComboBox* priority_;
    QComboBox* frequency_;
    QComboBox* onOff_;
    QComboBox* voiceNames_;
    QComboBox* voices_; // hidden: every engine voice's description
    QSlider* rate_;
    QLabel* rateValue_;
    QSlider* volume_;
    QLabel* volumeValue_;
    QCheckBox* tone_;
    QComboBox* backgroundVolume_;
    QLineEdit* backgroundMusic_;
    QPushButton* speakNow_;
    QPushButton* save_;
};

} // namespace tov
