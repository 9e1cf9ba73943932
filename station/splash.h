#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace tov {
namespace platform {
class Clock;
class Timer;
} // namespace platform

class WindowStates;

// frmTips: the splash shown while the station loads, with its dotted progress message.
class Splash : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 500;
    static constexpr int kTicksShown = 90;
    static constexpr int kLoadMainAfterMs = 5000;

    // delayRunning: whether the start delay before advertising is running; the message says so.
    Splash(platform::Clock& clock, WindowStates& windows, std::function<bool()> delayRunning);

    // Shows the splash and starts its timers; loadMain runs once, 5 s later.
    void start(std::function<void()> loadMain);
    // Shows it again with a fresh message run (the calendar rules do this).
    void restart();
    // A click on the splash.
    void hide();

    const QString& message() const { return message_; }

signals:
    void messageChanged(const QString& text);

private:
    void onTick();

    WindowStates& windows_;
    platform::Timer* tickTimer_; // tmrTipsLoading
    platform::Timer* loadMainDelay_; // tmrDelayRunMainForm
    std::function<void()> loadMain_;
    std::function<bool()> delayRunning_;
    int ticks_ = 0;
    int dots_ = 0;
    QString message_;
};

} // namespace tov
