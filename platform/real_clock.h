#pragma once

#include "platform/clock.h"

namespace tov::platform {

// Wall clock and QTimer. Second ticks re-arm toward the next wall-clock second every time,
// so drift, clock corrections and a busy event loop never make them skip a second.
class RealClock final : public Clock {
public:
    QDateTime now() const override;
    Timer* createTimer(const QString& name, int intervalMs, QObject* parent,
                       Timer::Kind kind = Timer::Kind::Interval) override;

    // How long after a second boundary a second tick fires: late enough that the clock read
    // in the handler is already in the new second even with a coarse timer.
    static constexpr int kSecondTickLagMs = 20;
    static int msUntilNextSecondTick(qint64 nowMsecsSinceEpoch);
};

} // namespace tov::platform
