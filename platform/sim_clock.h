#pragma once

#include "platform/clock.h"

#include <limits>
#include <vector>

namespace tov::platform {

class SimTimer;

// Virtual time in 64-bit milliseconds. Advancing fires every due timer in deadline order
// (ties in the order they were armed), including timers started by a handler, and leaves
// the clock at the target. Tests only ever advance or run until a moment: repeating timers
// make "run until idle" meaningless.
class SimClock final : public Clock {
public:
    explicit SimClock(const QDateTime& start);
    ~SimClock() override;

    QDateTime now() const override;
    qint64 msecsSinceEpoch() const override { return nowMs_ + wallOffsetMs_; }
    // Milliseconds on the timers' own time line, which a set clock does not move.
    qint64 nowMs() const { return nowMs_; }
    Timer* createTimer(const QString& name, int intervalMs, QObject* parent,
                       Timer::Kind kind = Timer::Kind::Interval) override;

    void advanceBy(qint64 ms);
    void runUntil(const QDateTime& moment);
    // runUntil() for a wall-clock moment in milliseconds since the epoch.
    void runUntilEpochMs(qint64 epochMs) { runUntilMs(epochMs - wallOffsetMs_); }
    // Sets the wall clock, as the system's clock is set. Timers keep their place in time:
    // an interval runs on from where it was, a second tick moves to the new seconds.
    void setNow(const QDateTime& moment);

    // Where the first tick of a second-tick timer started at nowMs lands: the current second
    // when started exactly on its boundary, else the next one.
    static qint64 nextSecondBoundary(qint64 nowMs, bool includeNow);

private:
    friend class SimTimer;
    void runUntilMs(qint64 targetMs);
    SimTimer* nextDue(qint64 targetMs) const;
    void add(SimTimer* t) { timers_.push_back(t); }
    void remove(SimTimer* t);
    void activate(SimTimer* t) { running_.push_back(t); }
    void deactivate(SimTimer* t);
    quint64 nextArmSequence() { return ++armSequence_; }

    // Where the first tick of a second-tick timer lands on the timers' time line.
    qint64 nextWallSecond(bool includeNow) const;

    qint64 nowMs_;
    qint64 wallOffsetMs_ = 0; // the wall clock minus the timers' time line
    quint64 armSequence_ = 0;
    std::vector<SimTimer*> timers_;
    // The running ones among them: a day has tens of timer events a second and most timers
    // stand still, so the next one is looked for among these only.
    std::vector<SimTimer*> running_;
    mutable qint64 lastNowMs_ = std::numeric_limits<qint64>::min();
    mutable QDateTime lastNow_;
};

} // namespace tov::platform
