/*
 * Drives every station timer from a single precise QTimer aimed at the earliest wake-up among the
 * active RealTimers. Each RealTimer registers with its clock when made, and arm works out its due
 * time on the monotonic line and its wake time, which is pulled up to the next second tick for
 * whole-second polls. fireDueTimers gathers the timers whose wake time has come, sorts them by due
 * time and then by arm order, re-arms each before its handler runs, and aims the QTimer again only
 * after the whole batch.
 */
#include "platform/real_clock.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <limits>

namespace tov::platform {

class RealTimer final : public Timer {
public:
    RealTimer(RealClock& clock, const QString& name, Kind kind, QObject* parent)
        : Timer(name, kind, parent), clock_(&clock)
    {
        clock_->add(this);
    }
    ~RealTimer() override
    {
        // The clock detaches its timers when it is destroyed, so a timer that outlives it must not
        // call back.
        if (clock_)
            clock_->remove(this);
    }

    void start() override
    {
        // A detached timer cannot be armed and stays inactive.
        if (!clock_)
            return;
        active_ = true;
        clock_->arm(this, false);
    }

    void stop() override
    {
        active_ = false;
        // The timer stays registered; scheduleWake only aims the QTimer again without it.
        if (clock_)
            clock_->scheduleWake();
    }

    bool isActive() const override { return active_; }

    // Polls of whole seconds keep their cadence but wake with the second ticks.
    bool wakesWithSecondTicks() const
    {
        // A repeating 5000 ms interval wakes with the ticks; 1500 ms or a single-shot keeps its
        // exact due time.
        return kind() == Kind::Interval && !isSingleShot() && interval() > 0 && interval() % 1000 == 0;
    }

    void detach()
    {
        clock_ = nullptr;
        active_ = false;
    }

    bool active_ = false;
    qint64 dueMs_ = 0;  // when it falls due, on the monotonic line
    qint64 wakeMs_ = 0; // when the clock fires it: its due time or the second tick after it
    // The arm sequence stamp: fireDueTimers skips a timer whose stamp changed after the batch was
    // collected, because it was re-armed or restarted.
    quint64 armedAs_ = 0;
    // The wall-clock second last handed to the handler; -1 before the first tick.
    qint64 lastSecond_ = -1;

private:
    RealClock* clock_;
};

namespace {

RealClock::TimeSource systemTime()
{
    return {[] {
                using namespace std::chrono;
                // steady_clock never goes back, so waits survive changes to the wall clock.
                return qint64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
            },
            [] { return QDateTime::currentMSecsSinceEpoch(); }};
}

struct Due {
    // QPointer becomes null if a handler deletes the timer during the batch.
    QPointer<RealTimer> timer;
    qint64 dueMs;
    quint64 armedAs;
};

} // namespace

RealClock::RealClock() : RealClock(systemTime()) {}

RealClock::RealClock(TimeSource source) : source_(std::move(source))
{
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake_, &QTimer::timeout, [this] {
        // The QTimer has fired and is stopped, so scheduleWake must not treat it as still aimed at
        // the old time.
        wakeAtMs_ = -1;
        fireDueTimers();
    });
}

RealClock::~RealClock()
{
    // Timers can outlive the clock through their Qt parent, and detach keeps them from touching
    // it.
    for (RealTimer* t : timers_)
        t->detach();
}

QDateTime RealClock::now() const { return QDateTime::fromMSecsSinceEpoch(source_.wallMs()); }

Timer* RealClock::createTimer(const QString& name, int intervalMs, QObject* parent, Timer::Kind kind)
{
    auto* t = new RealTimer(*this, name, kind, parent);
    t->setInterval(intervalMs);
    return t;
}

void RealClock::arm(RealTimer* t, bool afterFiring)
{
    const qint64 mono = source_.monotonicMs();
    // The wall-to-monotonic offset converts between the two lines; it is read anew at each arm, so
    // wall clock corrections are picked up.
    const qint64 wallMinusMono = source_.wallMs() - mono;
    if (t->kind() == Timer::Kind::SecondTick) {
        // A second tick aims at the next tick moment on the wall clock, moved onto the monotonic
        // line.
        t->dueMs_ = mono + msUntilNextSecondTick(mono + wallMinusMono);
    } else if (afterFiring && t->interval() > 0) {
        // Like a repeating QTimer: the cadence holds, and a late wake-up skips what it missed.
        t->dueMs_ += t->interval();
        if (t->dueMs_ <= mono)
            t->dueMs_ += ((mono - t->dueMs_) / t->interval() + 1) * t->interval();
    } else {
        t->dueMs_ = mono + t->interval();
    }
    // The due time moves to the wall clock, rounds up to a tick moment, and comes back to
    // monotonic; for other timers the wake time is the due time.
    t->wakeMs_ = t->wakesWithSecondTicks() ? secondTickAtOrAfter(t->dueMs_ + wallMinusMono) - wallMinusMono
                                           : t->dueMs_;
    t->armedAs_ = ++armSequence_;
    scheduleWake();
}

void RealClock::remove(RealTimer* t)
{
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
    scheduleWake();
}

void RealClock::scheduleWake()
{
    // While a batch fires, re-arms only update the timers; the single re-aim comes after the
    // batch.
    if (firing_)
        return; // once the batch is done
    qint64 next = -1;
    for (const RealTimer* t : timers_)
        if (t->active_ && (next < 0 || t->wakeMs_ < next))
            next = t->wakeMs_;
    // The QTimer is left alone when the target has not changed.
    if (next == wakeAtMs_)
        return;
    wakeAtMs_ = next;
    if (next < 0)
        wake_.stop();
    else
        wake_.start(int(std::clamp<qint64>(next - source_.monotonicMs(), 0, std::numeric_limits<int>::max())));
}

void RealClock::fireDueTimers()
{
    const qint64 mono = source_.monotonicMs();
    std::vector<Due> due;
    // The batch is collected before any handler runs, so a timer armed by a handler waits for the
    // next wake-up.
    for (RealTimer* t : timers_)
        if (t->active_ && t->wakeMs_ <= mono)
            due.push_back({t, t->dueMs_, t->armedAs_});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        // Equal due times fire in arm order, through the rising sequence numbers.
        return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.armedAs < b.armedAs;
    });

    firing_ = true;
    for (const Due& d : due) {
        RealTimer* t = d.timer;
        // An earlier handler may have stopped, restarted or deleted it.
        if (!t || !t->active_ || t->armedAs_ != d.armedAs)
            continue;
        if (t->kind() == Timer::Kind::SecondTick) {
            // Woken early (the wall clock was set back): the same second is not shown twice.
            const qint64 second = source_.wallMs() / 1000;
            const bool seen = second == t->lastSecond_;
            t->lastSecond_ = second;
            // Re-armed even when skipped, so the tick keeps running toward the next second.
            arm(t, true);
            if (seen)
                continue;
        } else if (t->isSingleShot()) {
            // A single-shot turns inactive before its handler, which may start it again.
            t->active_ = false;
        } else {
            arm(t, true); // before the handler, so a handler that stops the timer wins
        }
        emit t->timeout();
    }
    // Only now does the re-aim that arm skipped during the batch take place.
    firing_ = false;
    scheduleWake();
}

int RealClock::msUntilNextSecondTick(qint64 nowMsecsSinceEpoch)
{
    // The +1 means a moment exactly on a tick gets the next one, never 0: now 12020 looks from
    // 12021 and gets 13020, giving 1000.
    return int(secondTickAtOrAfter(nowMsecsSinceEpoch + 1) - nowMsecsSinceEpoch);
}

qint64 RealClock::secondTickAtOrAfter(qint64 msecsSinceEpoch)
{
    // Taking the remainder twice keeps it in 0 to 999 for times before the epoch too; 12345 gives
    // 325, so the result is 13020.
    const qint64 intoSecond = ((msecsSinceEpoch - kSecondTickLagMs) % 1000 + 1000) % 1000;
    return intoSecond == 0 ? msecsSinceEpoch : msecsSinceEpoch + 1000 - intoSecond;
}

} // namespace tov::platform
