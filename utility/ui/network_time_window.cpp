/*
 * Shows the local time and the latest message of NetworkTime. Timer1 updates the time once a
 * second, but only while the window is shown: showEvent starts it and hideEvent stops it. A new
 * message updates both labels. Visibility follows WindowStates, and closing is turned into a
 * request to hide through WindowStates.
 */
#include "utility/ui/network_time_window.h"

#include "platform/clock.h"
#include "station/ui/inner_window.h"
#include "station/window_states.h"
#include "utility/network_time.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tov {

NetworkTimeWindow::NetworkTimeWindow(NetworkTime& netTime, WindowStates& windows, platform::Clock& clock,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), windows_(windows), clock_(clock),
      clockTimer_(clock.createTimer(QStringLiteral("Timer1"), 1000, this, platform::Timer::Kind::SecondTick))
{
    setObjectName(NetworkTime::kWindow);
    setWindowTitle(QStringLiteral("网络校时"));
    keepInReach(this);
    timeLabel_ = new QLabel(this);
    timeLabel_->setObjectName(QStringLiteral("labTime"));
    // Starts with the current message, so a window opened late does not wait for the next
    // messageChanged.
    messageLabel_ = new QLabel(netTime.message(), this);
    messageLabel_->setObjectName(QStringLiteral("labMsg"));
    messageLabel_->setMinimumWidth(320);
    messageLabel_->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("本机时间:"), this), 0, 0);
    layout->addWidget(timeLabel_, 0, 1);
    layout->addWidget(messageLabel_, 1, 0, 1, 2);
    layout->addWidget(closeButton(this), 2, 1, Qt::AlignRight);

    connect(clockTimer_, &platform::Timer::timeout, this, &NetworkTimeWindow::showTime);
    connect(&netTime, &NetworkTime::messageChanged, this, [this](const QString& message) {
        messageLabel_->setText(message);
        // The time is refreshed with the message so the two agree.
        showTime();
    });
    connect(&windows, &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window == NetworkTime::kWindow)
            setVisible(visible);
    });
}

// The clock ticks only while someone can see it.
void NetworkTimeWindow::showEvent(QShowEvent* event)
{
    // Filled before the timer starts, so the label is not stale for the first second.
    showTime();
    clockTimer_->start();
    QWidget::showEvent(event);
}

void NetworkTimeWindow::hideEvent(QHideEvent* event)
{
    clockTimer_->stop();
    QWidget::hideEvent(event);
}

void NetworkTimeWindow::showTime() { timeLabel_->setText(clock_.now().toString(QStringLiteral("yyyy-MM-dd  HH:mm:ss"))); }

void NetworkTimeWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    // Not closed here: this only asks WindowStates to hide the window. The visibilityChanged
    // handler above does the hiding.
    windows_.setVisible(NetworkTime::kWindow, false);
}

} // namespace tov
