#pragma once

#include "utility/admin_password.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;

namespace tov {

class WindowStates;

// frmPassWord, "管理员密码": the entry that opens a hidden station, or in change mode the old
// password, the new one and its confirmation. Entries are masked and emptied whenever the
// window opens or closes.
class PasswordWindow final : public QWidget {
    Q_OBJECT
public:
    PasswordWindow(AdminPassword& password, WindowStates& windows, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* checkPanel();
    QGroupBox* changePanel();
    void showMode(AdminPassword::Mode mode);
    void clearEntries();

    AdminPassword& password_;
    QList<QLineEdit*> entries_; // txtPassWord(0) to (2), then (4)
    QWidget* check_;
    QGroupBox* change_;
};

} // namespace tov
