#include "platform/real_clock.h"

#include <QTimer>

namespace tov::platform {
namespace {

class RealTimer final : public Timer {
public:
    RealTimer(const QString& name, Kind kind, QObject* parent) : Timer(name, kind, parent)
    {
        qtimer_.setSingleShot(true);
        qtimer_.setTimerType(Qt::PreciseTimer);
        connect(&qtimer_, &QTimer::timeout, this, &RealTimer::onQtTimeout);
    }

    void start() override
    {
        active_ = true;
        arm();
    }

    void stop() override
    {
        active_ = false;
        qtimer_.stop();
    }

    bool isActive() const override { return active_; }

private:
    void arm()
    {
        const int ms = kind() == Kind::SecondTick
            ? RealClock::msUntilNextSecondTick(QDateTime::currentMSecsSinceEpoch())
            : interval();
        qtimer_.start(ms);
    }

    void onQtTimeout()
    {
        if (kind() == Kind::SecondTick) {
            // A timer that wakes a little early must not show the same second twice.
            const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
            if (second == lastSecond_) {
                arm();
                return;
            }
            lastSecond_ = second;
        }
        if (isSingleShot())
            active_ = false;
        else
            arm(); // re-armed before the handler, so a handler that stops the timer wins
        emit timeout();
    }

    QTimer qtimer_;
    bool active_ = false;
    qint64 lastSecond_ = -1;
};

} // namespace

QDateTime RealClock::now() const { return QDateTime::currentDateTime(); }

Timer* RealClock::createTimer(const QString& name, int intervalMs, QObject* parent, Timer::Kind kind)
{
    auto* t = new RealTimer(name, kind, parent);
    t->setInterval(intervalMs);
    return t;
}

int RealClock::msUntilNextSecondTick(qint64 nowMsecsSinceEpoch)
{
    qint64 target = nowMsecsSinceEpoch - nowMsecsSinceEpoch % 1000 + kSecondTickLagMs;
    if (target <= nowMsecsSinceEpoch)
        target += 1000;
    return int(target - nowMsecsSinceEpoch);
}

} // namespace tov::platform
