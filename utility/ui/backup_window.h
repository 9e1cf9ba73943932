#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace tov {

class BackupRestore;
class WindowStates;

// frmFileBak, "任务备份与还原": the backup folder and the two commands, as the logic has them.
class BackupWindow final : public QWidget {
    Q_OBJECT
public:
    BackupWindow(BackupRestore& backup, WindowStates& windows, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* button(const QString& name, const QString& caption, const QString& tooltip);
    void showState();

    BackupRestore& backup_;
    QLineEdit* path_;
    QPushButton* choose_;
    QPushButton* backUp_;
    QPushButton* restore_;
};

} // namespace tov
