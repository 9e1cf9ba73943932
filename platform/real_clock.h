#pragma once

#include "platform/clock.h"

#include <QTimer>

#include <functional>
#include <vector>

namespace tov::platform {

class RealTimer;

// Wall clock and one QTimer that wakes for every timer. Second ticks re-arm toward the next
// wall-clock second every time, so drift, clock corrections and a busy event loop never make
// them skip a second. Repeating timers of whole seconds wake with the second ticks: a station
// that only polls wakes once a second, however many timers poll. Timers that wake together
// fire in the order they fell due (ties in the order they were armed).
class RealClock final : public Clock {
public:
    // Where the time comes from: a monotonic line for waiting and the wall clock for seconds.
    struct TimeSource {
        std::function<qint64()> monotonicMs;
        std::function<qint64()> wallMs;
    };

    RealClock();
    explicit RealClock(TimeSource source);
    ~RealClock() override;
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;

    QDateTime now() const override;
    Timer* createTimer(const QString& name, int intervalMs, QObject* parent,
                       Timer::Kind kind = Timer::Kind::Interval) override;

    // Fires the timers whose wake-up has come; the clock's own QTimer calls it. A timer armed
    // by one of their handlers waits for the next call, as with QTimer.
    void fireDueTimers();

    // How long after a second boundary a second tick fires: late enough that the clock read
    // in the handler is already in the new second even with a coarse timer.
    static constexpr int kSecondTickLagMs = 20;
    static int msUntilNextSecondTick(qint64 nowMsecsSinceEpoch);
    // The first second-tick moment at or after the given wall-clock time.
    static qint64 secondTickAtOrAfter(qint64 msecsSinceEpoch);

private:
    friend class RealTimer;
    void arm(RealTimer* timer, bool afterFiring);
    void add(RealTimer* timer) { timers_.push_back(timer); }
    void remove(RealTimer* timer);
    void scheduleWake();

    TimeSource source_;
    QTimer wake_;
    qint64 wakeAtMs_ = -1; // where wake_ is aimed on the monotonic line; -1 while stopped
    std::vector<RealTimer*> timers_;
    quint64 armSequence_ = 0;
    bool firing_ = false;
};

} // namespace tov::platform
