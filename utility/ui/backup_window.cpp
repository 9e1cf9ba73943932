/*
 * Shows the backup folder and the backup and restore commands of BackupRestore. The buttons call
 * its slots directly, and showState reads its state again on every changed signal. The window
 * shows or hides only when WindowStates reports a change for BackupRestore::kWindow. Closing is
 * handed to backup_.close().
 */
#include "utility/ui/backup_window.h"

#include "station/ui/inner_window.h"
#include "station/window_states.h"
#include "utility/backup_restore.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tov {

BackupWindow::BackupWindow(BackupRestore& backup, WindowStates& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), backup_(backup)
{
    setObjectName(BackupRestore::kWindow);
    setWindowTitle(QStringLiteral("任务备份与还原"));
    keepInReach(this);

    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("txtPath"));
    // Read-only: the path changes only through chooseFolder and the changed signal that follows.
    path_->setReadOnly(true);
    path_->setMinimumWidth(420);
    choose_ = button(QStringLiteral("Command2"), QStringLiteral("选择文件夹"), QString());
    backUp_ = button(QStringLiteral("Command4"), BackupRestore::kBackupCaption,
                     QStringLiteral("备份软件目录下的所有文件内容到指定的文件夹中"));
    restore_ = button(QStringLiteral("Command5"), BackupRestore::kRestoreCaption,
                      QStringLiteral("还原指定文件夹中所有文件内容到软件目录下"));
    QPushButton* close = button(QStringLiteral("Command6"), QStringLiteral("关  闭"), QString());

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("浏览路径："), this));
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(choose_);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    for (QPushButton* b : {backUp_, restore_, close})
        commands->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addLayout(commands);

    connect(choose_, &QPushButton::clicked, &backup, &BackupRestore::chooseFolder);
    connect(backUp_, &QPushButton::clicked, &backup, &BackupRestore::backup);
    connect(restore_, &QPushButton::clicked, &backup, &BackupRestore::restore);
    // QWidget::close leads to closeEvent, which does not close the window itself.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(&backup, &BackupRestore::changed, this, &BackupWindow::showState);
    // Other windows' changes are ignored. raise brings this window to the front when it is shown.
    connect(&windows, &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window != BackupRestore::kWindow)
            return;
        setVisible(visible);
        if (visible)
            raise();
    });
    // Fills the fields once, before any changed signal arrives.
    showState();
}

QPushButton* BackupWindow::button(const QString& name, const QString& caption, const QString& tooltip)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    return b;
}

// Captions and enabled states come from BackupRestore. While it is busy all three buttons are
// disabled, whatever enabled() says.
void BackupWindow::showState()
{
    path_->setText(backup_.destination());
    backUp_->setText(backup_.caption(BackupRestore::Button::Backup));
    restore_->setText(backup_.caption(BackupRestore::Button::Restore));
    backUp_->setEnabled(backup_.enabled(BackupRestore::Button::Backup) && !backup_.busy());
    restore_->setEnabled(backup_.enabled(BackupRestore::Button::Restore) && !backup_.busy());
    choose_->setEnabled(!backup_.busy());
}

void BackupWindow::closeEvent(QCloseEvent* event)
{
    // Ignored so the widget stays. Hiding comes only through the visibilityChanged handler.
    event->ignore();
    backup_.close();
}

} // namespace tov
