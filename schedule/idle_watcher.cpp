/*
 * Every 20 s the timer asks the system how long input has been idle; from 19001 ms on, it resets
 * the main window's tabs, hides management windows when HideForm is on, parks the pointer and
 * emits inputIdle. As the threshold lies just below the interval, a desktop left untouched fires
 * again on every later check.
 */
#include "schedule/idle_watcher.h"

#include "platform/clock.h"
#include "platform/system_services.h"
#include "platform/timer.h"
#include "station/main_options.h"
#include "station/window_states.h"

namespace tov {

const QStringList& IdleWatcher::managementWindows()
{
    static const QStringList all{WindowStates::kMain,        QStringLiteral("TTSAppMain"),
                                 QStringLiteral("frmMoveFont"), QStringLiteral("frmTTSModify"),
                                 QStringLiteral("frmPresentation"), QStringLiteral("frmTimeShow"),
                                 WindowStates::kSplash,      QStringLiteral("frmPic"),
                                 QStringLiteral("frmFileBak"), QStringLiteral("FormAddTask")};
    return all;
}

IdleWatcher::IdleWatcher(Uses uses, QObject* parent)
    : QObject(parent), p_(std::move(uses)),
      checkTimer_(p_.clock.createTimer(QStringLiteral("tmrList_10S"), kIntervalMs, this))
{
    connect(checkTimer_, &platform::Timer::timeout, this, &IdleWatcher::onTimer);
}

void IdleWatcher::start() { checkTimer_->start(); }

void IdleWatcher::onTimer()
{
    if (p_.system.idleMs() < kIdleAfterMs)
        return;
    // The task table is wanted only with its option on; the play list is wanted on every idle
    // check.
    if (p_.options.isOn(QStringLiteral("自动返回列表")))
        emit taskTableTabWanted();
    emit playListTabWanted();
    if (p_.options.isOn(QStringLiteral("HideForm")))
        for (const QString& window : managementWindows())
            if (p_.windows.isVisible(window))
                p_.windows.setVisible(window, false);
    parkPointer();
    emit inputIdle();
}

// Below the picture; the height is taken as the stored one was once meant, so the point lies
// far below and the pointer ends at the bottom edge of the screen.
void IdleWatcher::parkPointer()
{
    const QSize size = p_.playbackSize();
    // For a 1920 by 1080 window the point is x = 144, y = 15 × 1080 + 10 = 16210.
    p_.system.setPointerPosition(QPoint(qRound(0.075 * size.width()), 15 * size.height() + 10));
}

} // namespace tov
