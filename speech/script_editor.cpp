/*
 * Drives the script editor without its window. open sets the mode and remembers the opened script,
 * which save relies on, so open must come first. save checks the form, hands it to the library as
 * an add or a change, then reloads the library. Title clashes compare trimmed, lowercased titles
 * against the library's loaded scripts. readyForTask and importText do not depend on the mode.
 */
#include "speech/script_editor.h"

#include "platform/dialogs.h"
#include "speech/imported_text.h"
#include "station/program_info.h"
#include "station/task_name.h"

#include <algorithm>

namespace tov {

QString ScriptEditor::caption(Mode mode)
{
    switch (mode) {
    case Mode::Add:
        return QStringLiteral("增加文稿");
    case Mode::Edit:
        return QStringLiteral("编辑文稿");
    case Mode::View:
        break;
    }
    return QStringLiteral("查看文稿");
}

ScriptForm ScriptEditor::open(Mode mode, const Script& script)
{
    mode_ = mode;
    // Add starts from an empty Script, so the script passed in is ignored and opened_.number is 0.
    opened_ = mode == Mode::Add ? Script() : script;
    return {opened_.title, opened_.text};
}

bool ScriptEditor::titleTaken(const QString& title) const
{
    const QList<Script>& scripts = p_.library.scripts();
    return std::any_of(scripts.cbegin(), scripts.cend(), [&](const Script& s) {
        // In Edit mode the script being edited is skipped, so keeping its own title, or changing
        // only its letter case, is no clash; in Add mode every script counts.
        const bool self = mode_ == Mode::Edit && s.number == opened_.number;
        return !self && s.title.trimmed().toLower() == title.trimmed().toLower();
    });
}

bool ScriptEditor::save(const ScriptForm& form)
{
    if (mode_ == Mode::View || !taskNameAccepted(form.title, p_.dialogs))
        return false;
    // The title is trimmed but the text is not, so a text of only spaces passes here while a title
    // of only spaces does not.
    const bool filled = !form.text.isEmpty() && !form.title.trimmed().isEmpty();
    if (!filled || titleTaken(form.title)) {
        // One message serves both failures: a filled form can only have failed on the clash, an
        // unfilled one on emptiness.
        p_.dialogs.message(kMessageTitle, filled ? QStringLiteral("该名称已存在，请重新输入")
                                                 : QStringLiteral("不允许标题内容为空"));
        return false;
    }
    const bool stored = mode_ == Mode::Add ? p_.library.add(form.title, form.text)
                                           : p_.library.change(opened_.number, opened_.title, form.title, form.text);
    if (!stored) {
        // An empty textPath means the library refused the title, so that is reported; any other
        // failure is shown as a write error.
        p_.dialogs.message(kMessageTitle, p_.library.textPath(form.title).isEmpty()
                                              ? QStringLiteral("该文稿主题不能用作文件名，请重新输入")
                                              : QStringLiteral("写文件时出错"));
        return false;
    }
    // Reload so the library's list and its loaded signal include the saved script.
    p_.library.load();
    return true;
}

bool ScriptEditor::readyForTask(const ScriptForm& form)
{
    // Unlike save, the title is not trimmed and no clash is checked, so a title of spaces passes.
    if (!form.text.isEmpty() && !form.title.isEmpty())
        return true;
    p_.dialogs.message(kMessageTitle, QStringLiteral("不允许标题内容为空"));
    return false;
}

bool ScriptEditor::importText(ScriptForm& form)
{
    const QString path = p_.dialogs.openFile(QStringLiteral("导入文本内容"), QStringLiteral("txt Files (*.txt)"), QString());
    if (path.isEmpty())
        return false;
    form.text = readImportedText(path);
    form.title = importedTitle(path);
    return true;
}

} // namespace tov
