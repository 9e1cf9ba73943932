/*
 * Runs timers on virtual time: each SimTimer registers with its clock when made, and the clock
 * keeps all of them in timers_ and the armed ones in running_. Advancing repeatedly picks the
 * earliest due running timer, moves nowMs_ to its deadline and fires it. The wall clock is nowMs_
 * plus wallOffsetMs_, so setting it moves no deadline already set.
 */
#include "platform/sim_clock.h"

#include <algorithm>

namespace tov::platform {

class SimTimer final : public Timer {
public:
    SimTimer(SimClock& clock, const QString& name, Kind kind, QObject* parent)
        : Timer(name, kind, parent), clock_(&clock)
    {
        clock_->add(this);
    }
    ~SimTimer() override
    {
        if (clock_)
            clock_->remove(this);
    }

    void start() override
    {
        if (clock_)
            arm(firstDeadline());
    }
    void stop() override { setActive(false); }
    bool isActive() const override { return active_; }

    qint64 deadline() const { return deadline_; }
    quint64 armedAs() const { return armedAs_; }
    // Called by the clock's destructor, so a timer that outlives its clock never calls back into
    // it; start then does nothing and stop only finds active_ already false.
    void detach() { clock_ = nullptr; active_ = false; }

    void fire()
    {
        // Rearming happens before timeout is emitted, so a handler that stops or restarts the
        // timer has the last word.
        if (isSingleShot())
            setActive(false);
        else
            arm(nextDeadline());
        emit timeout();
    }

private:
    qint64 firstDeadline() const
    {
        if (kind() == Kind::SecondTick)
            return clock_->nextWallSecond(true);
        // A repeating timer of 0 ms would fire forever at one moment; give it the smallest step.
        const int step = (interval() == 0 && !isSingleShot()) ? 1 : interval();
        return clock_->nowMs() + step;
    }

    qint64 nextDeadline() const
    {
        if (kind() == Kind::SecondTick)
            return clock_->nextWallSecond(false);
        // At least 1 ms per period keeps a repeating 0 ms timer from coming due again at the same
        // millisecond, which would keep runUntilMs looping.
        return clock_->nowMs() + std::max(1, interval());
    }

    void arm(qint64 deadline)
    {
        deadline_ = deadline;
        // The arm sequence breaks ties between equal deadlines: the timer armed earlier fires
        // first.
        armedAs_ = clock_->nextArmSequence();
        setActive(true);
    }

    void setActive(bool active)
    {
        // Keeps running_ free of duplicates: rearming an active timer changes only its deadline.
        if (active == active_)
            return;
        active_ = active;
        if (!clock_)
            return;
        if (active)
            clock_->activate(this);
        else
            clock_->deactivate(this);
    }

    SimClock* clock_;
    qint64 deadline_ = 0;
    quint64 armedAs_ = 0;
    bool active_ = false;
};

SimClock::SimClock(const QDateTime& start) : nowMs_(start.toMSecsSinceEpoch()) {}

SimClock::~SimClock()
{
    for (SimTimer* t : timers_)
        t->detach();
}

QDateTime SimClock::now() const
{
    // Asked many times in each millisecond: local time is worked out once for it.
    const qint64 wallMs = nowMs_ + wallOffsetMs_;
    if (wallMs != lastNowMs_) {
        lastNow_ = QDateTime::fromMSecsSinceEpoch(wallMs);
        lastNowMs_ = wallMs;
    }
    return lastNow_;
}

void SimClock::setNow(const QDateTime& moment) { wallOffsetMs_ = moment.toMSecsSinceEpoch() - nowMs_; }

qint64 SimClock::nextWallSecond(bool includeNow) const
{
    // Finds the boundary on the wall clock, then maps it back onto the timers' line; e.g. nowMs_
    // 10500 and offset 300 give wall 10800, rounded up to 11000, which lands at 10700.
    return nextSecondBoundary(nowMs_ + wallOffsetMs_, includeNow) - wallOffsetMs_;
}

Timer* SimClock::createTimer(const QString& name, int intervalMs, QObject* parent, Timer::Kind kind)
{
    auto* t = new SimTimer(*this, name, kind, parent);
    t->setInterval(intervalMs);
    return t;
}

// Negative steps count as zero, so time never runs backwards.
void SimClock::advanceBy(qint64 ms) { runUntilMs(nowMs_ + std::max<qint64>(0, ms)); }

void SimClock::runUntil(const QDateTime& moment) { runUntilEpochMs(moment.toMSecsSinceEpoch()); }

qint64 SimClock::nextSecondBoundary(qint64 nowMs, bool includeNow)
{
    // E.g. 12000 with includeNow gives 12000 itself; 12001 gives 13000.
    const qint64 floor = nowMs - nowMs % 1000;
    if (includeNow && floor == nowMs)
        return nowMs;
    return floor + 1000;
}

void SimClock::runUntilMs(qint64 targetMs)
{
    // nextDue is asked afresh after each fire, so timers that a handler starts with deadlines up
    // to the target also fire in this call.
    while (SimTimer* t = nextDue(targetMs)) {
        nowMs_ = std::max(nowMs_, t->deadline());
        t->fire();
    }
    // Ends exactly at the target even when no timer was due.
    nowMs_ = std::max(nowMs_, targetMs);
}

SimTimer* SimClock::nextDue(qint64 targetMs) const
{
    SimTimer* best = nullptr;
    // Only running timers are scanned; those due after the target wait for a later advance.
    for (SimTimer* t : running_) {
        if (t->deadline() > targetMs)
            continue;
        if (!best || t->deadline() < best->deadline()
            || (t->deadline() == best->deadline() && t->armedAs() < best->armedAs()))
            best = t;
    }
    return best;
}

void SimClock::remove(SimTimer* t)
{
    // Removed from both lists, so neither keeps a pointer to a destroyed timer.
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
    deactivate(t);
}

void SimClock::deactivate(SimTimer* t) { running_.erase(std::remove(running_.begin(), running_.end(), t), running_.end()); }

} // namespace tov::platform
