#pragma once

#include "speech/script_editor.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tov {

class SpeechFields;

// frmPresentation ("编辑播音文稿"): the script editor's dialog in one of its three modes.
// Each opening builds a fresh dialog, which is discarded when it closes.
class ScriptEditorWindow : public QDialog {
    Q_OBJECT
public:
    struct Uses {
        ScriptLibrary& library;
        platform::Dialogs& dialogs;
        SpeechFields& fields;
        // 创建任务: the speech task editor opened on this title and text.
        std::function<void(const QString& title, const QString& text)> createTask;
        std::function<void()> showTaskTab; // after 试听
    };

    static ScriptEditorWindow* open(const Uses& uses, ScriptEditor::Mode mode, const Script& script, QWidget* parent);

private:
    ScriptEditorWindow(const Uses& uses, ScriptEditor::Mode mode, QWidget* parent);

    ScriptForm read() const;
    void save();
    void createTask();
    void importText();
    void listen();

    Uses u_;
    ScriptEditor editor_;
    QLineEdit* title_;
    QPlainTextEdit* text_;
    QPushButton* import_;
    QPushButton* listen_;
    QPushButton* save_;
};

} // namespace tov
