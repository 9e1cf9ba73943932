/*
 * Records each changing call to RecordingSystemServices as text in calls and answers with the
 * values a test has set. The succeed flag decides every result: on failure the call is still
 * recorded, but the stored state is left alone and the failure callbacks run at once. A clock that
 * is set moves the attached simulated clock only when no refusal is set.
 */
#include "platform/recording_system_services.h"

#include "platform/sim_clock.h"

namespace tov::platform {

bool RecordingSystemServices::setAutoStartValue(const QString& entry, const QString& command)
{
    calls << QStringLiteral("setAutoStartValue(%1,%2)").arg(entry, command);
    // The autostart map changes only on success, so a test can check that a refused change left it
    // as it was.
    if (succeed)
        autoStart.insert(entry, command);
    return succeed;
}

bool RecordingSystemServices::removeAutoStartValue(const QString& entry)
{
    calls << QStringLiteral("removeAutoStartValue(%1)").arg(entry);
    if (succeed)
        autoStart.remove(entry);
    return succeed;
}

void RecordingSystemServices::setPointerPosition(const QPoint& position)
{
    calls << QStringLiteral("setPointerPosition(%1,%2)").arg(position.x()).arg(position.y());
    // The pointer always moves; this call has no failure to report.
    pointer = position;
}

bool RecordingSystemServices::startShutdown(int delaySeconds)
{
    calls << QStringLiteral("startShutdown(%1)").arg(delaySeconds);
    return succeed;
}

bool RecordingSystemServices::cancelShutdown()
{
    calls << QStringLiteral("cancelShutdown()");
    return succeed;
}

void RecordingSystemServices::openInEditor(const QString& path, std::function<void()> failed)
{
    calls << QStringLiteral("openInEditor(%1)").arg(path);
    // The failure callback runs before the call returns, not later as a real desktop would.
    if (!succeed)
        failed();
}

void RecordingSystemServices::openDocument(const QString& path, std::function<void()> failed)
{
    calls << QStringLiteral("openDocument(%1)").arg(path);
    if (!succeed)
        failed();
}

void RecordingSystemServices::setClock(const QDateTime& time, std::function<void(const QString& refusal)> done)
{
    // Recorded in local time to whole seconds, so tests compare plain strings.
    calls << QStringLiteral("setClock(%1)").arg(time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The refusal takes priority: the simulated clock moves only when the refusal is empty and a
    // clock is attached.
    if (clockRefusal.isEmpty() && clock)
        clock->setNow(time);
    // done is called every time, with "" meaning the clock was set.
    done(clockRefusal);
}

} // namespace tov::platform
