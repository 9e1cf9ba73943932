/*
 * A modal dialog that shows a script for adding, editing or viewing. ScriptEditor decides what the
 * fields start with and whether a save, an import or a task creation goes ahead. open() builds the
 * window, lets the editor fill the form and shows it. Every button reads the form back through
 * read(). Saving and creating a task close the dialog only when the editor accepts; 试听 hands the
 * text to the speech fields and closes.
 */
#include "speech/ui/script_editor_window.h"

#include "speech/speech_fields.h"
#include "station/ui/inner_window.h"
#include "station/ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tov {
ScriptEditorWindow* ScriptEditorWindow::open(const Uses& uses, ScriptEditor::Mode mode, const Script& script,
                                             QWidget* parent)
{
    // The window deletes itself on close, so the returned pointer is only valid until then.
    auto* window = new ScriptEditorWindow(uses, mode, parent);
    const ScriptForm form = window->editor_.open(mode, script);
    window->title_->setText(form.title);
    window->text_->setPlainText(form.text);
    window->show();
    return window;
}

ScriptEditorWindow::ScriptEditorWindow(const Uses& uses, ScriptEditor::Mode mode, QWidget* parent)
    : QDialog(parent), u_(uses), editor_({uses.library, uses.dialogs})
{
    setObjectName(QStringLiteral("frmPresentation"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(ScriptEditor::caption(mode));
    title_ = new QLineEdit;
    title_->setObjectName(QStringLiteral("txtTitle"));
    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("txtContent"));
    auto* create = namedButton("cmdCreateTask", QStringLiteral("创建任务"),
                           QStringLiteral("将当前文稿新建为播音任务中再进行编辑，以便调用。"));
    import_ = namedButton("cmdImportText", QStringLiteral("导入文本"), QStringLiteral("将TXT文件内容导入到文稿中"));
    listen_ = namedButton("cmdListen", QStringLiteral("试听"), QStringLiteral("对文稿内容立即进行试听"));
    save_ = namedButton("cmdSave", QStringLiteral("保存"));
    auto* cancel = namedButton("cmdCancel", QStringLiteral("取消"));
    // 试听 is offered only in View mode; importing and saving only where the text can change.
    listen_->setEnabled(mode == ScriptEditor::Mode::View);
    import_->setEnabled(mode != ScriptEditor::Mode::View);
    save_->setEnabled(mode != ScriptEditor::Mode::View);
    connect(create, &QPushButton::clicked, this, &ScriptEditorWindow::createTask);
    connect(import_, &QPushButton::clicked, this, &ScriptEditorWindow::importText);
    connect(listen_, &QPushButton::clicked, this, &ScriptEditorWindow::listen);
    connect(save_, &QPushButton::clicked, this, &ScriptEditorWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {create, import_, listen_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("文稿主题：")));
    layout->addWidget(title_);
    layout->addWidget(new QLabel(QStringLiteral("文稿内容：（输入内容 %Date代表日期，%Week代表星期，%Time代表时间）")));
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    pressNoButtonOnEnter(this);
    keepInReach(this);
}

ScriptForm ScriptEditorWindow::read() const { return {title_->text(), text_->toPlainText()}; }

void ScriptEditorWindow::save()
{
    // A refused save leaves the dialog open with the typed text.
    if (editor_.save(read()))
        close();
}

void ScriptEditorWindow::createTask()
{
    const ScriptForm form = read();
    if (!editor_.readyForTask(form))
        return;
    // form is a local copy, and the deletion caused by WA_DeleteOnClose is deferred, so u_ and
    // form can still be used after close().
    close();
    // Only the text is trimmed of surrounding whitespace; the title passes as typed.
    u_.createTask(form.title, form.text.trimmed());
}

void ScriptEditorWindow::importText()
{
    ScriptForm form = read();
    // importText may change both title and text in form; the fields are refreshed only when it
    // succeeds.
    if (!editor_.importText(form))
        return;
    title_->setText(form.title);
    text_->setPlainText(form.text);
}

void ScriptEditorWindow::listen()
{
    // Places the text in the speech fields instead of speaking it; the task tab is shown and the
    // dialog closes.
    u_.fields.setText(text_->toPlainText());
    u_.showTaskTab();
    close();
}

} // namespace tov
