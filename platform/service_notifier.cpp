#include "platform/service_notifier.h"

#include <systemd/sd-daemon.h>

namespace tov::platform {

ServiceNotifier::ServiceNotifier()
{
    uint64_t usec = 0;
    // Also checks that the timeout is meant for this process ($WATCHDOG_PID).
    if (sd_watchdog_enabled(0, &usec) > 0)
        watchdog_ = std::chrono::microseconds(usec);
}

void ServiceNotifier::ready() { send("READY=1"); }

void ServiceNotifier::watchdogPing()
{
    if (watchdog_.count() > 0)
        send("WATCHDOG=1");
}

void ServiceNotifier::status(const QString& text)
{
    if (text == lastStatus_)
        return;
    lastStatus_ = text;
    // One line: the manager shows the status on one line, and a newline would start a new field.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    send("STATUS=" + line.toUtf8());
}

void ServiceNotifier::send(const QByteArray& state)
{
    // Failures are not the station's business: the manager then simply hears nothing.
    sd_notify(0, state.constData());
}

} // namespace tov::platform
