#pragma once

#include "speech/script_editor.h"
#include "speech/ui/speech_task_editor_window.h"

#include <QPoint>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTableView;

namespace tov {

class SpeechParts;
class StatusLine;
class WindowStates;
namespace platform {
class Clock;
class Dialogs;
class Timer;
} // namespace platform

// TTSAppMain: the speech text and its settings, the play modes and today's waiting list.
// It shows the speech parts and hands the operator's actions to them; whether it is shown
// is the station's decision.
class SpeechWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("TTSAppMain");
    // Opens the background music list; the chosen file goes to the callback.
    using PickMusic = std::function<void(std::function<void(const QString&)>)>;

    struct Uses {
        SpeechParts& speech;
        StatusLine& status;
        WindowStates& windows;
        platform::Clock& clock;
        platform::Dialogs& dialogs;
        PickMusic pickMusic; // empty: a file chooser instead
    };

    explicit SpeechWindow(const Uses& uses, QWidget* parent = nullptr);

    // The speech task editor, on a new task or on the task of section TTS<index>.
    void openNewTask();
    void openTask(int index, bool readOnly);
    void showTaskTab();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* textPanel();
    QWidget* settingsPanel();
    QWidget* buttonRow();
    QWidget* modePanel();
    QWidget* statusRow();
    QWidget* taskTabs();
    void openScriptEditor(ScriptEditor::Mode mode, const Script& script);
    SpeechTaskEditorWindow::Uses editorUses();
    void playTaskNow(int index);
    void showClock();
    void showOutput();
    void showModes();
    void showStatus(const QString& field, const QString& text);
    void typed();
    void chooseMusic();
    void openDictionaryEditor();
    void setWindowVisible(bool visible);

    Uses u_;
    platform::Timer* clockTimer_;
    QLabel* clockLabel_;
    QPlainTextEdit* textBox_;
    QComboBox* voiceBox_;
    QComboBox* installedVoicesBox_;
    QSlider* rateSlider_;
    QLabel* rateLabel_;
    QSlider* volumeSlider_;
    QLabel* volumeLabel_;
    QComboBox* backgroundVolumeBox_;
    QCheckBox* toneCheck_;
    QLineEdit* backgroundPathEdit_;
    QProgressBar* levelBar_;
    QLabel* lengthLabel_;
    QPushButton* speakButton_;
    QPushButton* stopButton_;
    QPushButton* saveWaveButton_;
    QPushButton* openWaveButton_;
    QPushButton* importTextButton_;
    QPushButton* clearButton_;
    QList<QRadioButton*> playModeOptions_;
    QComboBox* periodBox_;
    QComboBox* songCountBox_;
    QCheckBox* changeSongCheck_;
    QTableView* waitListView_;
    QLabel* todayCountLabel_;
    QLabel* maxRowsTipLabel_;
    QList<QLabel*> statusLabels_;
    QTabWidget* tabs_;
    bool showing_ = false; // the window is being filled from the logic, not by the operator
};

} // namespace tov
