#pragma once

#include "platform/timer.h"

#include <QDateTime>

namespace tov::platform {

// The one source of time for the logic: the wall clock in a real run, virtual time in
// tests and in --simulate.
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    // now() as milliseconds since the epoch, without working out the local time.
    virtual qint64 msecsSinceEpoch() const { return now().toMSecsSinceEpoch(); }

    // The timer belongs to parent (Qt ownership) and starts stopped.
    virtual Timer* createTimer(const QString& name, int intervalMs, QObject* parent,
                               Timer::Kind kind = Timer::Kind::Interval) = 0;

    Timer* createSingleShot(const QString& name, int intervalMs, QObject* parent)
    {
        Timer* t = createTimer(name, intervalMs, parent);
        t->setSingleShot(true);
        return t;
    }
};

} // namespace tov::platform
