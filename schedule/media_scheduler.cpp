#include "schedule/media_scheduler.h"

#include "platform/clock.h"
#include "platform/clock_texts.h"
#include "platform/media_player.h"
#include "schedule/calendar_rules.h"
#include "schedule/day_rule.h"
#include "schedule/inserted_video_setting.h"
#include "schedule/media_task_store.h"
#include "schedule/working_day.h"
#include "station/main_options.h"
#include "station/main_volume.h"
#include "station/message_log.h"
#include "station/play_queue.h"
#include "station/seams.h"
#include "station/status_line.h"
#include "station/task_file.h"

#include <algorithm>
#include <optional>

namespace tov {
namespace {

constexpr int kEndOfDay = 23 * 3600 + 59 * 60 + 59;

// Seconds since midnight, or -1 for a time that cannot be read. Comparisons are of times of
// day, without wrapping at midnight.
int secondsOf(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1; }
int secondsOf(const QString& text) { return secondsOf(readTimeOfDay(text)); }

QString hhmm(int seconds) { return platform::minuteText(QTime(0, 0).addSecs(seconds)); }

bool isShortlyAfter(int now, int moment) { return moment >= 0 && now > moment && now - moment <= MediaScheduler::kCatchUpSeconds; }

} // namespace

MediaScheduler::MediaScheduler(const Uses& uses)
    : p_(uses),
      schedulerTimer_(uses.clock.createTimer(QStringLiteral("timCheck"), 1000, this, platform::Timer::Kind::SecondTick)),
      nextTaskTimer_(
          uses.clock.createTimer(QStringLiteral("tmrNextTask"), 1000, this, platform::Timer::Kind::SecondTick)),
      nextStart_(kEndOfDay)
{
    connect(schedulerTimer_, &platform::Timer::timeout, this, &MediaScheduler::schedulerTick);
    connect(nextTaskTimer_, &platform::Timer::timeout, this, &MediaScheduler::nextTaskTick);
}

void MediaScheduler::startTicks()
{
    nextTaskTimer_->start();
    startSchedulerTick();
}

void MediaScheduler::startSchedulerTick()
{
    if (!schedulerTimer_->isActive())
        schedulerTimer_->start();
}

void MediaScheduler::stopTicks()
{
    schedulerTimer_->stop();
    nextTaskTimer_->stop();
}

bool MediaScheduler::ticking() const { return schedulerTimer_->isActive(); }

std::optional<int> MediaScheduler::nextStartSecond() const
{
    if (!ticking() || nextStart_ == kEndOfDay || nextStart_ <= nowSeconds())
        return std::nullopt;
    return nextStart_;
}

void MediaScheduler::resetNextSearch()
{
    nextStart_ = kEndOfDay;
    nextName_.clear();
    scheduleDate_ = QDate(); // the table changed
}

const QList<MediaScheduler::Scheduled>& MediaScheduler::schedule()
{
    const QDate today = p_.clock.now().date();
    if (today == scheduleDate_)
        return schedule_;
    schedule_.clear();
    byStart_.clear();
    dueByStart_.clear();
    for (const MediaTask& task : p_.tasks.todayList()) {
        schedule_.append({task, secondsOf(task.start.value()), task.days.isDueOn(today)});
        const Scheduled& s = schedule_.last();
        if (s.start < 0)
            continue;
        byStart_.emplace_back(s.start, schedule_.size() - 1);
        if (s.due)
            dueByStart_.emplace_back(s.start, schedule_.size() - 1);
    }
    std::sort(byStart_.begin(), byStart_.end());
    std::sort(dueByStart_.begin(), dueByStart_.end());
    scheduleDate_ = today;
    return schedule_;
}

QList<qsizetype> MediaScheduler::dueStartsWithin(int from, int to)
{
    schedule();
    QList<qsizetype> positions;
    const auto first = std::lower_bound(dueByStart_.begin(), dueByStart_.end(), std::pair<int, qsizetype>(from, 0));
    for (auto it = first; it != dueByStart_.end() && it->first <= to; ++it)
        positions.append(it->second);
    std::sort(positions.begin(), positions.end());
    return positions;
}

int MediaScheduler::nowSeconds() const { return secondsOf(p_.clock.now().time()); }

void MediaScheduler::schedulerTick()
{
    const int now = nowSeconds();
    if (p_.rules.isWorkingTime(p_.clock.now().time()))
        checkStarts(now);
    if (!p_.running.endText.isEmpty() && now + kFadeOutLeadSeconds == secondsOf(p_.running.endText)) {
        p_.mainVolume.startFadeOut();
        p_.mainVolume.stopFadeIn();
    }
    checkEnd(now);
    if (p_.options.workingHoursOn())
        checkWorkingEdges(now);
}

void MediaScheduler::checkStarts(int now)
{
    // Copies: starting a task must not disturb the scan when the table is reloaded meanwhile.
    const QList<qsizetype> shortlyAfter = dueStartsWithin(now - kCatchUpSeconds, now - 1);
    const QList<Scheduled> today = schedule();
    for (const qsizetype at : shortlyAfter) {
        const QString& start = today[at].task.start.text();
        if (start != p_.running.startText && start != nothingToPlayStart_)
            startTask(today[at].task);
    }
}

void MediaScheduler::resumeCurrentTask()
{
    const int now = nowSeconds();
    if (!p_.rules.isWorkingTime(p_.clock.now().time()))
        return;
    std::optional<Scheduled> current;
    for (const Scheduled& s : schedule()) {
        const bool inWindow = s.start >= 0 && s.start < now && !isShortlyAfter(now, s.start)
                              && now < secondsOf(s.task.end.value());
        if (s.due && inWindow && (!current || s.start >= current->start))
            current = s;
    }
    if (!current)
        return;
    p_.log.append(p_.log.stamped(QStringLiteral("影音任务“") + current->task.name.trimmed() + QStringLiteral("”续播")));
    startTask(current->task, true);
}

void MediaScheduler::startTask(const MediaTask& task, bool resumed)
{
    // A task without a file to play (its own file missing, empty, unreadable) leaves the
    // slot to advertising or the idle state; reading the file said why in the log.
    const QStringList media = p_.taskFiles.readToPlay(task.name).media;
    if (media.isEmpty()) {
        // Nor does it take the slot from a task that plays.
        if (p_.running.taskPlays(p_.queue.items())) {
            nothingToPlayStart_ = task.start.text();
            return;
        }
        endTask();
        p_.running.startText = task.start.text(); // started as far as it can be: not again
        return;
    }
    // The console's log says what started when; a resumed task has said so already.
    if (!resumed)
        p_.log.append(p_.log.stamped(QStringLiteral("影音任务“") + task.name.trimmed() + QStringLiteral("”开始播放，时间范围")
                                     + task.start.text() + QStringLiteral("-") + task.end.text()));
    RunningTask& r = p_.running;
    nothingToPlayStart_.clear();
    r.startText = task.start.text();
    r.taskName = task.name;
    r.playedNow.clear();
    p_.display.showPlaybackWindow();
    r.endText = task.end.text();
    r.songCountOn = task.endsAfterItems.value();
    r.songLimit = task.itemLimit.value();
    r.songCount = 0;
    p_.display.lockView();
    p_.queue.noteCut(PlaybackCut::By::Task);
    p_.queue.stop();
    p_.queue.clear();
    emit taskStarted(task);
    showCaption(task.name);
    p_.queue.setModeByName(task.playMode);
    p_.queue.addItems(media);
    p_.queue.dropMissingItems(task.name);
    p_.queue.startPlaying();
    loadTaskExtras(task);
    if (p_.speech.busy()) {
        p_.mainVolume.setRestoreVolume(task.volume.value());
        return;
    }
    if (!p_.volume.overridesVolume())
        p_.mainVolume.setRampTarget(task.volume.value());
    p_.mainVolume.startFadeIn();
    p_.player.setVolume(0);
    p_.mainVolume.stopFadeOut();
}

void MediaScheduler::loadTaskExtras(const MediaTask& task)
{
    const QString file = p_.taskFiles.path(task.name);
    p_.display.setUpMoveText(file);
    applyInsertedVideo(file, p_.display);
    p_.advertising.showTaskPictures(file);
}

void MediaScheduler::checkEnd(int now)
{
    if (!p_.running.endText.isEmpty() && isShortlyAfter(now, secondsOf(p_.running.endText)))
        endTask();
}

void MediaScheduler::endTask()
{
    p_.display.clearInsertion(false);
    p_.display.setUpMoveText(QString());
    p_.running.endText.clear();
    p_.running.startText.clear();
    p_.running.taskName.clear();
    p_.running.playedNow.clear();
    nothingToPlayStart_.clear();
    p_.mainVolume.setVolume(50);
    p_.queue.noteCut(PlaybackCut::By::Task);
    p_.queue.clear();
    p_.queue.stop();
    p_.advertising.clearTaskPictures();
    const bool advertising = p_.options.isOn(QStringLiteral("显示图片"));
    if (advertising)
        p_.advertising.start();
    else
        p_.status.set(StatusLine::kCaption, QString());
    if (p_.display.playbackWindowVisible() && !advertising && !p_.options.isOn(QStringLiteral("屏保")))
        p_.display.hidePlaybackWindows();
}

void MediaScheduler::checkWorkingEdges(int now)
{
    if (!p_.workingDay.advertisingDelayRunning() && p_.options.isOn(QStringLiteral("显示图片"))
        && now == secondsOf(p_.options.workStart()) && !p_.running.taskPlays(p_.queue.items())) {
        p_.display.setUpMoveText(QString());
        p_.display.showPlaybackWindow();
        p_.advertising.start();
    }
    // Keeps applying the rules through the last seconds, so the first tick after the end stops
    // the station.
    if (now + kCatchUpSeconds > secondsOf(p_.options.workEnd())) {
        p_.status.set(StatusLine::kCaption, QString());
        p_.workingDay.applyToday();
    }
}

void MediaScheduler::nextTaskTick()
{
    const int now = nowSeconds();
    if (p_.rules.isWorkingTime(p_.clock.now().time())) {
        scanNextTask(now);
    } else {
        p_.display.autoHideForNonVisual();
        p_.status.set(StatusLine::kMedia, QStringLiteral("不在工作时段内"));
    }
    writeFixedStatus();
}

// The next start narrows from the last one found, as a walk over the table in list order
// does: the first entry is skipped while the last start found is already past, a start at
// 23:59:59 is never the next, the fade-out begins only when the narrowing stops at the lead
// second, and the slideshow stops once the next start is closer than that. The sorted starts
// give the same answers without the walk.
void MediaScheduler::scanNextTask(int now)
{
    const QList<Scheduled>& today = schedule();
    if (today.isEmpty())
        return;
    const int lead = now + kFadeOutLeadSeconds;
    const bool lastStillAhead = nextStart_ > now && nextStart_ != kEndOfDay;
    const bool skipFirst = nextStart_ <= now;
    // Starts after now, earliest first, ties in list order.
    const auto after = std::lower_bound(byStart_.begin(), byStart_.end(), std::pair<int, qsizetype>(now + 1, 0));
    const auto counts = [&](const std::pair<int, qsizetype>& e) {
        return e.first < kEndOfDay && !(skipFirst && e.second == 0);
    };

    // The entry first in list order among those starting within the lead.
    qsizetype firstWithinLead = -1;
    for (auto it = after; it != byStart_.end() && it->first <= lead; ++it)
        if (counts(*it) && (firstWithinLead < 0 || it->second < firstWithinLead))
            firstWithinLead = it->second;
    const bool firstStartsBeforeLead = firstWithinLead == 0 && today[0].start < lead;
    const bool fadeOut = lastStillAhead && nextStart_ <= lead
                             ? nextStart_ == lead && !firstStartsBeforeLead
                             : firstWithinLead >= 0 && today[firstWithinLead].start == lead;

    const auto earliest = std::find_if(after, byStart_.end(), counts);
    const bool found = earliest != byStart_.end();
    const bool finished = !lastStillAhead && !found;
    if (finished) {
        nextStart_ = kEndOfDay;
    } else if (found && (!lastStillAhead || earliest->first < nextStart_)) {
        nextStart_ = earliest->first;
        nextName_ = today[earliest->second].task.name;
    }

    if (fadeOut) {
        p_.mainVolume.startFadeOut();
        p_.mainVolume.stopFadeIn();
    }
    if (!finished && nextStart_ < lead)
        p_.advertising.stopSlideshowTimer();
    // Only the text of the last entry's turn stays on screen.
    p_.status.set(StatusLine::kMedia, nextTaskText(finished));
}

const QString& MediaScheduler::nextTaskText(bool finished)
{
    const int start = finished ? -1 : nextStart_;
    if (start != nextTaskTextStart_ || nextName_ != nextTaskTextName_) {
        nextTaskTextStart_ = start;
        nextTaskTextName_ = nextName_;
        nextTaskText_ = finished ? QStringLiteral("影音定时节目今天已经播完")
                                 : QStringLiteral("稍后影音 ") + hhmm(nextStart_) + QLatin1Char(',') + nextName_.trimmed();
    }
    return nextTaskText_;
}

void MediaScheduler::writeFixedStatus()
{
    // Written every second, changed by hand now and then: the texts are made on a change.
    const MainOptions& o = p_.options;
    const FixedStatus now{o.workingHoursOn(), o.workStart(), o.workEnd(),
                          o.isOn(QStringLiteral("是否执行关机时间")), o.shutdownTime()};
    if (fixedStatus_ != now) {
        fixedStatus_ = now;
        workingHoursText_ = now.workingHoursOn ? QStringLiteral("工作时段 ") + platform::minuteText(now.workStart)
                                                     + QLatin1Char('-') + platform::minuteText(now.workEnd)
                                               : QStringLiteral("工作时段为24小时");
        shutdownText_ = now.shutdownOn ? QStringLiteral("关机 ") + platform::minuteText(now.shutdownTime)
                                       : QStringLiteral("未启用定时关机");
    }
    p_.status.set(StatusLine::kWorkingHours, workingHoursText_);
    p_.status.set(StatusLine::kShutdown, shutdownText_);
}

void MediaScheduler::showCaption(const QString& taskName)
{
    p_.status.set(StatusLine::kCaption, (QStringLiteral("正在播放：") + taskName).left(22));
}

void MediaScheduler::playNow(const MediaTask& task)
{
    if (p_.speech.busy())
        p_.mainVolume.setRestoreVolume(task.volume.value());
    else
        p_.mainVolume.setVolume(task.volume.value());
    p_.queue.setModeByName(task.playMode);
    p_.queue.noteCut(PlaybackCut::By::Operator);
    p_.queue.stop();
    p_.queue.clear();
    p_.queue.addItems(p_.taskFiles.readToPlay(task.name).media);
    p_.queue.dropMissingItems(task.name);
    // The task plays until stopped or replaced: a timed task's end no longer stops it.
    p_.running.playedNow = p_.queue.items();
    p_.running.endText.clear();
    if (p_.queue.count() > 0) {
        // The path check selected the first item.
        if (p_.queue.mode() == PlayQueue::Random)
            p_.queue.playRandom();
        else
            p_.queue.playSelected();
    }
    showCaption(task.name);
    p_.advertising.clearTaskPictures();
    loadTaskExtras(task);
    if (PlayQueue::isAudioItem(p_.queue.currentItem()))
        p_.display.setPlayerAreaVisible(p_.taskFiles.readToPlay(task.name).pictures.isEmpty());
    p_.display.showPlaybackWindow();
}

} // namespace tov
