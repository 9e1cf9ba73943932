#pragma once

#include "speech/script_library.h"

#include <optional>

namespace tov {

namespace platform {
class Dialogs;
}

// A script as the editor (frmPresentation) holds it.
struct ScriptForm {
    QString title;
    QString text;
};

// The script editor without its window: its three modes, saving into the library, the
// checks before a script becomes a speech task, and importing a text file.
class ScriptEditor {
public:
    enum class Mode { Add, Edit, View };

    struct Uses {
        ScriptLibrary& library;
        platform::Dialogs& dialogs;
    };

    explicit ScriptEditor(const Uses& uses) : p_(uses) {}

    static QString caption(Mode mode); // the mode's text, the editor's caption

    // Empty for Add; else the script, remembered for the change.
    ScriptForm open(Mode mode, const Script& script = {});
    Mode mode() const { return mode_; }

    // 保存: checks the title, adds or changes the script and loads the library. False, with
    // the message, when nothing was saved.
    bool save(const ScriptForm& form);
    // 创建任务: false, with the message, when the title or the text is empty.
    bool readyForTask(const ScriptForm& form);
    // 导入文本: the chosen file's text and title into the form; false when cancelled.
    bool importText(ScriptForm& form);

private:
    bool titleTaken(const QString& title) const;

    Uses p_;
    Mode mode_ = Mode::Add;
    Script opened_;
};

} // namespace tov
