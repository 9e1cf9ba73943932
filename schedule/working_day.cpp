/*
 * Decides whether the station works today and moves it into or out of its working state.
 * applyToday checks the stop day first, then the working hours, and either calls stopWorking or
 * starts the scheduler ticks, the delayed advertising start, the splash and the speech tasks. A
 * calendar rule change only marks the change as pending, and applyNow clears that mark and applies
 * at once. Each use of the scheduler is skipped while setScheduler has not been called.
 */
#include "schedule/working_day.h"

#include "platform/clock.h"
#include "platform/timer.h"
#include "schedule/calendar_rules.h"
#include "schedule/media_scheduler.h"
#include "schedule/media_task_store.h"
#include "station/main_options.h"
#include "station/main_volume.h"
#include "station/play_queue.h"
#include "station/running_task.h"
#include "station/seams.h"
#include "station/splash.h"
#include "station/status_line.h"

#include <utility>

namespace tov {

WorkingDay::WorkingDay(const Uses& uses)
    : p_(uses), advertisingDelay_(uses.clock.createSingleShot(QStringLiteral("tmrFreeTask"), 0, this))
{
    connect(advertisingDelay_, &platform::Timer::timeout, this, [this] { p_.advertising.startAfterDelay(); });
    connect(&uses.rules, &CalendarRules::ruleChanged, this, [this] { setPending(true); });
    connect(&uses.options, &MainOptions::workingHoursStored, this, &WorkingDay::onWorkingHoursStored);
}

void WorkingDay::applyNow()
{
    setPending(false);
    applyToday();
}

// New working hours change which tasks are due today, then apply at once.
void WorkingDay::onWorkingHoursStored()
{
    p_.tasks.load(false);
    applyNow();
}

void WorkingDay::setPending(bool pending)
{
    if (pending_ == pending)
        return;
    pending_ = pending;
    emit pendingChanged(pending);
}

void WorkingDay::applyToday()
{
    // True only on the first call, so only the first application after start resumes the current
    // task; later ones leave it alone.
    const bool startingUp = std::exchange(startingUp_, false);
    if (p_.rules.todayIsStopDay()) {
        stopWorking(true);
        return;
    }
    if (p_.rules.afterWorkingHours(p_.clock.now().time())) {
        stopWorking(false);
        return;
    }
    working_ = true;
    stopDay_ = false;
    p_.display.clearInsertion(true);
    if (scheduler_)
        scheduler_->startTicks();
    // The option is in seconds: a start delay of 5 gives a 5000 ms single shot, after which
    // advertising starts.
    advertisingDelay_->start(p_.options.startDelay() * 1000);
    if (!p_.dialogOpen())
        p_.splash.restart();
    if (!p_.advertising.mayPlayNow()) {
        p_.advertising.stopAndPause();
        p_.queue.setModeByName(QStringLiteral("顺序"));
        p_.mainVolume.setVolume(50);
    }
    // Speech tasks get true only on the first working start in this run; every later start passes
    // false.
    p_.speech.startSpeechTasks(firstSpeechStart_);
    firstSpeechStart_ = false;
    if (startingUp && scheduler_)
        scheduler_->resumeCurrentTask();
}

void WorkingDay::stopWorking(bool stopDay)
{
    working_ = false;
    stopDay_ = stopDay;
    p_.display.restoreDefaultView();
    p_.display.hidePlaybackWindows();
    p_.queue.noteCut(PlaybackCut::By::Stop);
    p_.queue.clear();
    p_.queue.stop();
    if (scheduler_)
        scheduler_->stopTicks();
    p_.running.startText.clear();
    p_.running.taskName.clear();
    p_.running.endText.clear();
    p_.running.playedNow.clear();
    p_.advertising.stopSlideshowTimer();
    p_.status.set(StatusLine::kMedia, QStringLiteral("不在工作时段内"));
    // With this option on, the usual shutdown time is not shown; the countdown and shutdown
    // sequence run only when stopping for a stop day.
    const bool stopDayShutdown = p_.options.isOn(QStringLiteral("noPlayCloseComputer"));
    if (!stopDayShutdown && p_.options.isOn(QStringLiteral("是否执行关机时间")))
        p_.status.set(StatusLine::kShutdown,
                      QStringLiteral("关机 ") + p_.options.shutdownTime().toString(QStringLiteral("HH:mm")));
    p_.speech.switchSpeechOff();
    if (stopDay && stopDayShutdown) {
        p_.status.set(StatusLine::kShutdown, QStringLiteral("正关机倒计时"));
        p_.shutdown.runShutdownSequence();
    }
}

bool WorkingDay::advertisingDelayRunning() const { return advertisingDelay_->isActive(); }

} // namespace tov
