#pragma once

#include "speech/script_editor.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tov {

class MainOptions;
class ScriptList;
class SpeechFields;

// The speech window's scripts tab: the list HFGd_Presentation as ScriptList shows it, its
// buttons and the keyword search. Opening the editor is the window's part.
class ScriptsTab : public QWidget {
    Q_OBJECT
public:
    struct Uses {
        ScriptList& list;
        ScriptLibrary& library;
        SpeechFields& fields; // 试听 puts the script into the text box
        const MainOptions& options; // its list colours
        // The editor in a mode, for a script (empty for a new one).
        std::function<void(ScriptEditor::Mode, const Script&)> openEditor;
    };

    explicit ScriptsTab(const Uses& uses, QWidget* parent = nullptr);

private:
    QLayout* commandRow();
    void showRows();
    void openSelected(ScriptEditor::Mode mode);
    void deleteSelected();
    void listenSelected();

    Uses u_;
    QTableWidget* table_;
    QPushButton* delete_;
    QLineEdit* keyword_;
};

} // namespace tov
