/*
 * Two panels share one window. The check panel holds a single password entry. The change panel
 * holds the old password, the new one and its confirmation. AdminPassword's mode decides which
 * panel shows, at start and on each opened signal. Both panels hand the typed text to
 * AdminPassword. Showing, hiding and every mode switch empty all four entries.
 */
#include "utility/ui/password_window.h"

#include "station/ui/inner_window.h"
#include "station/window_states.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tov {
namespace {

// Indexes into entries_ in the order they are created: Old 0, New 1, Confirmation 2, Check 3. The
// Check entry is still named txtPassWord4.
enum Entry { Old, New, Confirmation, Check };

QLineEdit* maskedEntry(int index, QWidget* parent)
{
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QStringLiteral("txtPassWord%1").arg(index));
    entry->setEchoMode(QLineEdit::Password);
    // Sets the mask character by its code point. The text is limited to 64 characters.
    entry->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    entry->setMaxLength(64);
    return entry;
}

} // namespace

PasswordWindow::PasswordWindow(AdminPassword& password, WindowStates& windows, QWidget* parent)
    : QWidget(parent, Qt::Window), password_(password)
{
    setObjectName(AdminPassword::kWindow);
    setWindowTitle(QStringLiteral("管理员密码"));
    keepInReach(this);
    // This order must match Entry, and it must come before the panels are built, because they
    // index entries_.
    for (int index : {0, 1, 2, 4})
        entries_.append(maskedEntry(index, this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(check_ = checkPanel());
    layout->addWidget(change_ = changePanel());
    layout->addWidget(closeButton(this), 0, Qt::AlignRight);

    connect(&password, &AdminPassword::opened, this, &PasswordWindow::showMode);
    connect(&windows, &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window != AdminPassword::kWindow)
            return;
        // Cleared on both opening and closing, so no typed password outlives a visit.
        clearEntries();
        if (!visible) {
            hide();
            return;
        }
        show();
        raise();
        // activateWindow lets the operator type straight into the focused entry.
        activateWindow();
    });
    showMode(password.mode());
}

QWidget* PasswordWindow::checkPanel()
{
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->addRow(QStringLiteral("密码"), entries_[Check]);
    auto* confirm = new QPushButton(QStringLiteral("确认"), panel);
    confirm->setObjectName(QStringLiteral("cmdPasswordCheck"));
    confirm->setDefault(true);
    form->addRow(QString(), confirm);
    const auto check = [this] {
        password_.check(entries_[Check]->text());
        // Refused: a fresh try, typed straight in once the message is gone.
        if (isVisible()) {
            entries_[Check]->clear();
            activateWindow();
            entries_[Check]->setFocus();
        }
    };
    connect(confirm, &QPushButton::clicked, this, check);
    // Enter in the entry does the same as the default confirm button.
    connect(entries_[Check], &QLineEdit::returnPressed, this, check);
    return panel;
}

QGroupBox* PasswordWindow::changePanel()
{
    auto* group = new QGroupBox(QStringLiteral("修改密码"), this);
    group->setObjectName(QStringLiteral("fraChange"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("原密码"), entries_[Old]);
    form->addRow(QStringLiteral("新密码"), entries_[New]);
    form->addRow(QStringLiteral("确认密码"), entries_[Confirmation]);
    auto* set = new QPushButton(QStringLiteral("更改"), group);
    set->setObjectName(QStringLiteral("cmdPassWordSet"));
    form->addRow(QString(), set);
    form->addRow(new QLabel(QStringLiteral("设置新密码为空，表示不需要验证"), group));
    form->addRow(new QLabel(QStringLiteral("同时按住Ctrl+Alt(+F9或+F10)，表示隐藏或显示视窗"), group));
    connect(set, &QPushButton::clicked, this, [this] {
        // All three texts go to AdminPassword as they are. The entries are not cleared here.
        password_.change(entries_[Old]->text(), entries_[New]->text(), entries_[Confirmation]->text());
    });
    return group;
}

void PasswordWindow::showMode(AdminPassword::Mode mode)
{
    clearEntries();
    const bool changing = mode == AdminPassword::Mode::Change;
    change_->setVisible(changing);
    check_->setVisible(!changing);
    (changing ? entries_[Old] : entries_[Check])->setFocus();
    // adjustSize shrinks the window to fit the visible panel.
    adjustSize();
}

void PasswordWindow::clearEntries()
{
    for (QLineEdit* entry : entries_)
        entry->clear();
}

void PasswordWindow::closeEvent(QCloseEvent* event)
{
    // Ignored; whether the window goes is left to password_.close().
    event->ignore();
    password_.close();
}

} // namespace tov
