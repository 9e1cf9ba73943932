/*
 * On each 900 ms tick the clock is read once and that same moment drives every step, from the hot
 * keys through to the progress refresh. start() must run before the first tick: it sets today_, so
 * the first tick does not count as a new day, and it rearms the chime's tone. The members kept
 * between ticks (today_, lastShutdownSecond_, shownDate_ and the two texts) make each step act at
 * most once per second or once per day.
 */
#include "schedule/clock_tick.h"

#include "platform/clock.h"
#include "platform/clock_texts.h"
#include "platform/timer.h"
#include "schedule/day_rule.h"
#include "schedule/media_scheduler.h"
#include "schedule/media_task_store.h"
#include "schedule/working_day.h"
#include "station/main_options.h"
#include "station/seams.h"

namespace tov {
namespace {

using Key = platform::SystemServices::Key;

// Drops the milliseconds so two ticks inside one second compare equal: 21:30:00.100 and
// 21:30:00.950 both become 21:30:00.
QDateTime wholeSecond(const QDateTime& t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

} // namespace

ClockTick::ClockTick(const Uses& uses, QObject* parent)
    : QObject(parent), p_(uses), secondTimer_(uses.clock.createTimer(QStringLiteral("Timer_LCD"), kIntervalMs, this)),
      chime_({uses.options, uses.speech, uses.trace, [this] { return p_.scheduler.ticking(); }}),
      progress_(uses.player)
{
    // The chime treats the station as working only while the scheduler's tick is active.
    connect(secondTimer_, &platform::Timer::timeout, this, &ClockTick::tick);
}

void ClockTick::start()
{
    chime_.resetTone();
    today_ = p_.clock.now().date();
    secondTimer_->start();
}

void ClockTick::tick()
{
    const QDateTime now = p_.clock.now();
    watchHotKeys();
    checkTimedShutdown(now);
    chime_.tick(now.time());
    showTime(now);
    showOverlayClock(now);
    checkNewDay(now.date());
    progress_.refresh();
}

bool ClockTick::keysDown(Key functionKey) const
{
    // The keys are polled, not caught, so all three must still be held when a tick runs; a press
    // that ends between two ticks is missed.
    return p_.system.isKeyDown(Key::Control) && p_.system.isKeyDown(Key::Alt) && p_.system.isKeyDown(functionKey);
}

void ClockTick::watchHotKeys()
{
    const bool visible = p_.display.playbackWindowVisible();
    // F9 acts only on a visible window and F10 only on a hidden one, so keys held over several
    // ticks change nothing after the first.
    if (visible && keysDown(Key::F9))
        p_.display.hidePlaybackWindows();
    else if (!visible && keysDown(Key::F10))
        p_.display.showPlaybackWindow();
}

// A 900 ms tick can see one second twice: the computer is asked to power off once.
void ClockTick::checkTimedShutdown(const QDateTime& now)
{
    if (!p_.options.isOn(QStringLiteral("是否执行关机时间")))
        return;
    const QTime at = p_.options.shutdownTime();
    const QTime t = now.time();
    if (QTime(t.hour(), t.minute(), t.second()) != QTime(at.hour(), at.minute(), at.second()))
        return;
    const QDateTime second = wholeSecond(now);
    if (second == lastShutdownSecond_)
        return;
    lastShutdownSecond_ = second;
    p_.shutdown.runShutdownSequence();
}

void ClockTick::showTime(const QDateTime& now)
{
    if (now.date() != shownDate_) {
        shownDate_ = now.date();
        dateText_ = platform::dateText(shownDate_) + QStringLiteral(" 星期") + weekdayCharacter(shownDate_);
        // Clearing the time text makes the first time of a new date differ from it, so the new
        // date is emitted at once.
        timeText_.clear();
    }
    const QString time = platform::timeText(now.time());
    // timeShown is emitted only when the text changes.
    if (time == timeText_)
        return;
    timeText_ = time;
    emit timeShown(dateText_, time);
}

void ClockTick::showOverlayClock(const QDateTime& now)
{
    emit overlayClockDue(now);
}

// Any change of date counts as midnight: a stalled tick or a corrected clock may never show 00:00:00.
void ClockTick::checkNewDay(const QDate& today)
{
    if (today == today_)
        return;
    today_ = today;
    // newDay is emitted only after the day's rules are applied and the tasks are reloaded.
    p_.workingDay.applyToday();
    p_.tasks.load(false);
    emit newDay();
}

} // namespace tov
