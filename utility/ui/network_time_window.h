#pragma once

#include <QWidget>

class QLabel;

namespace tov {

class NetworkTime;
class WindowStates;
namespace platform {
class Clock;
class Timer;
} // namespace platform

// netTime, "网络校时": the local time and what the correction came to.
class NetworkTimeWindow final : public QWidget {
    Q_OBJECT
public:
    NetworkTimeWindow(NetworkTime& netTime, WindowStates& windows, platform::Clock& clock, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showTime();

    WindowStates& windows_;
    platform::Clock& clock_;
    platform::Timer* clockTimer_; // Timer1: refreshes the time label
    QLabel* timeLabel_;
    QLabel* messageLabel_;
};

} // namespace tov
