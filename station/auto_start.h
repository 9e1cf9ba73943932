#pragma once

#include <QObject>
#include <QString>

namespace tov {
namespace platform {
class Dialogs;
class SystemServices;
} // namespace platform

class MessageLog;

// The auto-start entry that starts the station with the computer (chkAutoRun and the menu
// item "开机自动运行程序" share it).
class AutoStart : public QObject {
    Q_OBJECT
public:
    AutoStart(platform::SystemServices& system, platform::Dialogs& dialogs, MessageLog& log);

    // An entry left by the older release is offered for replacement by the current one.
    void migrateOldEntry();
    // At start: notes in the log when the entry starts another program path.
    void noteForeignPath();

    bool isOn() const;
    void setOn(bool on);

signals:
    // What the system holds after a change, which a failed change leaves as it was.
    void changed(bool on);

private:
    platform::SystemServices& system_;
    platform::Dialogs& dialogs_;
    MessageLog& log_;
};

} // namespace tov
