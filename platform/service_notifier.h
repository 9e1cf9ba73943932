#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace tov::platform {

// Tells a service manager (systemd) that the station is up, that its main thread still ticks,
// and what it is doing. Without a manager watching ($NOTIFY_SOCKET unset) every call is a no-op.
class ServiceNotifier {
public:
    ServiceNotifier();

    void ready();
    // Called from the main thread's one-second tick only: a stuck thread stops the pings.
    void watchdogPing();
    void status(const QString& text);

    // The manager's watchdog timeout; zero when none is asked for.
    std::chrono::microseconds watchdogTimeout() const { return watchdog_; }

private:
    void send(const QByteArray& state);

    std::chrono::microseconds watchdog_{0};
    QString lastStatus_;
};

} // namespace tov::platform
