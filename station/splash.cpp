/*
 * Shows the splash while the station loads: start makes it visible, begins the half-second message
 * ticks and arms a single shot that calls loadMain after 5 s. Each tick adds one to three dots to
 * a message chosen by delayRunning. After kTicksShown ticks (90 × 500 ms, 45 s) the splash hides
 * itself, and a click hides it sooner.
 */
#include "station/splash.h"

#include "platform/clock.h"
#include "station/window_states.h"

namespace tov {

Splash::Splash(platform::Clock& clock, WindowStates& windows, std::function<bool()> delayRunning)
    : windows_(windows),
      tickTimer_(clock.createTimer(QStringLiteral("tmrTipsLoading"), kTickMs, this)),
      loadMainDelay_(clock.createSingleShot(QStringLiteral("tmrDelayRunMainForm"), kLoadMainAfterMs, this)),
      delayRunning_(std::move(delayRunning))
{
    connect(tickTimer_, &platform::Timer::timeout, this, &Splash::onTick);
    connect(loadMainDelay_, &platform::Timer::timeout, this, [this] {
        if (loadMain_)
            loadMain_();
    });
}

void Splash::start(std::function<void()> loadMain)
{
    loadMain_ = std::move(loadMain);
    restart();
    loadMainDelay_->start();
}

void Splash::restart()
{
    ticks_ = 0;
    dots_ = 0;
    windows_.setVisible(WindowStates::kSplash, true);
    tickTimer_->start();
}

void Splash::hide()
{
    tickTimer_->stop();
    windows_.setVisible(WindowStates::kSplash, false);
}

void Splash::onTick()
{
    ++ticks_;
    // dots_ runs 1, 2, 3, then 4 resets it to 0, so every fourth tick keeps the three-dot text.
    if (++dots_ > 3) {
        dots_ = 0; // the message stays as it was for this tick
    } else {
        const bool delaying = delayRunning_();
        message_ = (delaying ? QStringLiteral("正在延时启动中,请稍后") : QStringLiteral("正在加载数据，请稍后"))
            + QString(dots_, QLatin1Char('.'));
        emit messageChanged(message_);
    }
    if (ticks_ >= kTicksShown)
        hide();
}

} // namespace tov
