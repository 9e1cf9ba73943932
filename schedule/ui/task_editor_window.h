#pragma once

#include "schedule/task_editor.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;

namespace tov {

class DialogFlag;
namespace platform {
class MediaPlayer;
struct Platform;
} // namespace platform

// FormAddTask: the media task editor's dialog over a TaskEditor of its own. Each opening builds
// a fresh dialog, which is discarded when it closes.
class TaskEditorWindow : public QDialog {
    Q_OBJECT
public:
    struct Uses {
        TaskEditor::Uses editing;
        platform::Platform& platform;
        // The program-wide flag held while a chooser is open.
        DialogFlag& dialogFlag;
    };

    // A new task; or the row's task to edit or view. Returns the dialog shown, or nullptr when
    // the row opened nothing (a row without a name).
    static TaskEditorWindow* openNew(const Uses& uses, QWidget* parent);
    static TaskEditorWindow* openRow(const Uses& uses, const MediaTask& row, bool readOnly, QWidget* parent);

    // The task the dialog was opened on (empty for a new one), and whether it only shows it.
    const QString& taskName() const { return editor_.editOldName(); }
    bool readOnly() const { return editor_.mode() == TaskEditor::Mode::View; }

signals:
    void saved();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TaskEditorWindow(const Uses& uses, QWidget* parent);

    void build();
    QWidget* taskBox();
    QWidget* mediaBox();
    QWidget* pictureBox();
    QWidget* insertBox();
    QWidget* upMoveBox();
    void showForm(const TaskForm& form);
    TaskForm read() const;
    void dayChosen(DayChoice day);
    void save();
    QStringList chooseFiles(const QString& filter);
    QString chooseFile(const QString& filter);
    void showPathColour(QLineEdit* box);
    void showPicture(int row);

    Uses u_;
    TaskEditor editor_;
    platform::MediaPlayer* preview_ = nullptr; // wmpOne
    QLineEdit* name_;
    QTimeEdit* start_;
    QTimeEdit* end_;
    QButtonGroup* dayOptions_;
    QList<QCheckBox*> weekdays_;
    QDateEdit* date_;
    QComboBox* onOff_;
    QCheckBox* endAfterItems_;
    QComboBox* itemLimit_;
    QComboBox* volume_;
    QButtonGroup* playModes_;
    QListWidget* media_;
    QListWidget* pictures_;
    QComboBox* switchTime_;
    QButtonGroup* pictureModes_;
    QLabel* picture_;
    QLineEdit* insertVideo_;
    QComboBox* insertMinutes_;
    QLineEdit* upMovePath_;
    QComboBox* upMoveSpeed_;
    QComboBox* upMoveRuns_;
    QPushButton* saveNew_;  // CmdOK
    QPushButton* saveEdit_; // cmd_ModiOK
};

} // namespace tov
