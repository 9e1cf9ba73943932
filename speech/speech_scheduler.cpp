/*
 * Plans today's speech tasks as wait-list rows and speaks them through SpeechOutput in the timed,
 * music-count and timer-loop modes. Each time the store emits `loaded`, `buildWaitList` turns the
 * tasks valid now into rows plus a matching trigger for each row. Four timers drive the rest:
 * tmrTTScheck marks due rows queued, tmrDelay speaks queued rows inside their window, tmrNow
 * advances the loop modes and refreshes the status line, and tmr_TTS_RunDelay does the first load.
 * Rows move between the waiting, one-shot, queued, spoken and missed states. `songsPlayed_` and
 * `loopSeconds_` are shared by the tick, `itemEnded` and `endOfAnnouncement`.
 */
#include "speech/speech_scheduler.h"

#include "platform/clock.h"
#include "platform/clock_texts.h"
#include "platform/media_player.h"
#include "platform/timer.h"
#include "platform/trace.h"
#include "speech/known_voices.h"
#include "speech/speech_fields.h"
#include "speech/speech_output.h"
#include "speech/speech_play_mode.h"
#include "speech/speech_task_store.h"
#include "speech/wait_list.h"
#include "station/main_options.h"
#include "station/main_volume.h"
#include "station/message_log.h"
#include "station/play_queue.h"
#include "station/seams.h"
#include "station/status_line.h"
#include "station/window_states.h"

namespace tov {
namespace {

using platform::MediaPlayer;

// Both constants are in seconds; kDay is 86400.
constexpr int kMinute = 60;
constexpr int kDay = 24 * 60 * 60;
// Indexed by dayOfWeek() - 1, so Monday gives "一" and Sunday gives "日". A task's weekdays text
// must contain that character.
const QString kWeekdays = QStringLiteral("一二三四五六日");

// Seconds since midnight; -1 when unreadable.
int secondsOf(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1; }
// Turns whole seconds since midnight back into a QTime; for valid times it is the inverse of
// `secondsOf`.
QTime timeAt(int seconds) { return QTime::fromMSecsSinceStartOfDay(seconds * 1000); }

QDate storedDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The zero-padded form is tried first, then the unpadded one. Any other text gives an invalid
    // date, and the task is skipped.
    const QDate full = QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
    return full.isValid() ? full : QDate::fromString(trimmed, QStringLiteral("yyyy-M-d"));
}

// Occurrences are compared to the minute through this text.
QString hhmm(const QTime& t) { return platform::minuteText(t); }

// How long after its time a due occurrence may still be spoken: a minute and its delay.
int window(const WaitRow& row) { return kMinute + row.delay.toInt() * kMinute; }

// Three rows give "（待播任务:3条）".
QString countText(qsizetype rows) { return QStringLiteral("（待播任务:") + QString::number(rows) + QStringLiteral("条）"); }

} // namespace

SpeechScheduler::SpeechScheduler(Uses uses, QObject* parent)
    : QObject(parent), p_(std::move(uses)),
      checkTimer_(p_.clock.createTimer(QStringLiteral("tmrTTScheck"), kCheckMs, this)),
      nowTimer_(p_.clock.createTimer(QStringLiteral("tmrNow"), kNowMs, this)),
      delayTimer_(p_.clock.createTimer(QStringLiteral("tmrDelay"), kDelayMs, this)),
      runDelay_(p_.clock.createTimer(QStringLiteral("tmr_TTS_RunDelay"), kRunDelayMs, this))
{
    // Each timer is owned by this object. The store's `loaded` signal rebuilds the list, so every
    // load ends in `buildWaitList`.
    connect(checkTimer_, &platform::Timer::timeout, this, &SpeechScheduler::onCheck);
    connect(nowTimer_, &platform::Timer::timeout, this, &SpeechScheduler::onNowTick);
    connect(delayTimer_, &platform::Timer::timeout, this, &SpeechScheduler::speakDueRows);
    connect(runDelay_, &platform::Timer::timeout, this, &SpeechScheduler::onRunDelay);
    connect(&p_.store, &SpeechTaskStore::loaded, this, &SpeechScheduler::buildWaitList);
    connect(&p_.options, &MainOptions::flagStored, this, [this](const QString& key, bool on) {
        if (key == kSwitchKey)
            switchChanged(on);
    });
    // The output asks these two callbacks when its end-of-speech timer fires.
    p_.output.setQueuedAnnouncementDue([this] { return queuedAnnouncementDue(); });
    p_.output.setEndOfAnnouncement([this] { endOfAnnouncement(); });
}

void SpeechScheduler::windowLoaded()
{
    // tmr_TTS_RunDelay keeps firing until the main window's start delay is over.
    nowTimer_->start();
    delayTimer_->start();
    checkTimer_->start();
    runDelay_->start();
}

// The list itself is rebuilt from the store's `loaded` signal.
void SpeechScheduler::load() { p_.store.load(); }

bool SpeechScheduler::checkRunning() const { return checkTimer_->isActive(); }

bool SpeechScheduler::switchOn() const { return p_.options.isOn(kSwitchKey); }

// Unlike SpeechParts::busy, this ignores the background player.
bool SpeechScheduler::busy() const { return p_.output.endTimerRunning() || p_.output.speaking(); }

int SpeechScheduler::nowSeconds() const { return secondsOf(p_.clock.now().time()); }

// ---------------------------------------------------------------- switching

void SpeechScheduler::onRunDelay()
{
    // The first load waits for the main window's start delay, as advertising does.
    if (p_.schedule.startDelayRunning())
        return;
    // Stopped first, so the first load happens only once.
    runDelay_->stop();
    load();
}

void SpeechScheduler::switchChanged(bool on)
{
    // Both branches reload. With the switch off, `buildWaitList` takes no tasks, so the list comes
    // back empty and the count text reflects that.
    if (on) {
        checkTimer_->start();
        load();
    } else {
        p_.status.set(StatusLine::kSpeech, QString());
        checkTimer_->stop();
        load();
    }
    p_.windows.setVisible(kWindow, on);
}

void SpeechScheduler::startSpeechTasks(bool firstCall)
{
    // The first call only hides the window; the check timer is not started.
    if (firstCall) {
        p_.windows.setVisible(kWindow, false);
        return;
    }
    checkTimer_->start();
    load();
}

void SpeechScheduler::switchSpeechOff()
{
    // No reload here: the list stays empty until the next load.
    triggers_.clear();
    p_.waitList.clear();
    setTodayCount(QStringLiteral("不在工作时段内"));
    checkTimer_->stop();
}

// ---------------------------------------------------------------- the waiting list

void SpeechScheduler::buildWaitList()
{
    // The tip is cleared and set again only if the list fills up.
    setMaxRowsTip(QString());
    triggers_.clear();
    const QDateTime now = p_.clock.now();
    const QString today = kWeekdays.at(now.date().dayOfWeek() - 1);
    const int nowSecs = secondsOf(now.time());
    // Out of working hours or with the switch off, the loop below never runs and the list is reset
    // to empty.
    const bool taking = p_.schedule.ticking() && switchOn();
    QList<WaitRow> rows;
    bool full = false;
    const QList<SpeechTask>& tasks = p_.store.tasks();
    for (qsizetype i = 0; taking && !full && i < tasks.size(); ++i) {
        const SpeechTask& task = tasks[i];
        const QDate first = storedDate(task.firstDate);
        const QDate last = storedDate(task.lastDate);
        // A task is skipped when its end time has passed today, it is disabled, it is not set for
        // today's weekday, either date is unreadable, or today lies outside the dates. An
        // unreadable end time gives -1, which always skips the task.
        if (nowSecs >= secondsOf(task.end.value()) || !task.enabled.value()
            || !task.weekdays.contains(today) || !first.isValid() || !last.isValid() || now.date() < first
            || now.date() > last)
            continue;
        const int before = int(rows.size());
        // The task number passed on is its 1-based position in the store.
        addOccurrences(rows, task, int(i + 1), nowSecs, full);
        if (before < rows.size()) {
            // The content is read once per task, and only if that task added rows.
            const QString text = p_.store.readContent(task.name);
            for (qsizetype r = before; r < rows.size(); ++r)
                rows[r].text = text;
        }
    }
    p_.waitList.reset(rows);
    p_.waitList.setEnabled(switchOn());
    showCount();
}

void SpeechScheduler::addOccurrences(QList<WaitRow>& rows, const SpeechTask& task, int number, int now, bool& full)
{
    // An unreadable start time adds no rows.
    const int start = secondsOf(task.start.value());
    const int end = secondsOf(task.end.value());
    if (start < 0)
        return;
    const int interval = task.interval.value() * kMinute;
    // In the loop modes, a task whose start and end fall in the same minute gives one-shot rows.
    // These are marked at their minute by `markDueOneShots` instead of joining the loop.
    const bool oneShot = p_.mode.mode() != SpeechPlayMode::Timed
        && hhmm(timeAt(start)) == hhmm(timeAt(end));
    const MainOptions& o = p_.options;
    // Working hours are widened by one minute at the start: with work starting at 08:00, an
    // occurrence at 07:59 is still taken.
    const int workFrom = secondsOf(o.workStart()) - kMinute;
    const int workTo = secondsOf(o.workEnd());
    // For example, start 08:00, end 09:00 and interval 30 give 08:00, 08:30 and 09:00, minus any
    // already past. The `t < kDay` test stops the walk at midnight.
    for (int t = start; t <= end && t < kDay; t += interval) {
        if (t >= now && (!o.workingHoursOn() || (workFrom <= t && t <= workTo))) {
            // Once kMaxRows rows exist, `full` stops the outer loop, so later tasks get no rows.
            // The tip shows kMaxRows + 1 as the limit.
            if (rows.size() >= WaitList::kMaxRows) {
                setMaxRowsTip(QStringLiteral("不能超出") + QString::number(WaitList::kMaxRows + 1) + QStringLiteral("条"));
                full = true;
                return;
            }
            rows.append({timeAt(t), task.name, QString(), number, oneShot ? WaitList::kOneShot : WaitList::kWaiting,
                         task.maxDelay.text(), task.repeats.text()});
            // Each added row gets a trigger with the same task number, name and time.
            triggers_.append({number, task.name, timeAt(t)});
        }
        // A hand-edited interval of 0 or less gives the one occurrence at the start.
        if (interval <= 0)
            break;
    }
}

void SpeechScheduler::showCount()
{
    const qsizetype rows = p_.waitList.rows().size();
    // Being outside working hours is tested first, so it wins over the switch being off.
    if (!p_.schedule.ticking())
        setTodayCount(QStringLiteral("不在工作时段内"));
    else if (switchOn() && rows == 0)
        setTodayCount(QStringLiteral("今天没有待播任务"));
    else if (!switchOn())
        setTodayCount(QStringLiteral("未开启播音功能"));
    else
        setTodayCount(countText(rows));
}

// `row` must be a valid index. An unchanged status is neither traced nor set.
void SpeechScheduler::setRowStatus(int row, const QString& status)
{
    const WaitRow& r = p_.waitList.rows().at(row);
    if (r.status == status)
        return;
    p_.trace.record(QStringLiteral("speech_row"), {{"time", r.time.toString(QStringLiteral("HH:mm:ss"))},
                                                   {"name", r.name},
                                                   {"status", status}});
    p_.waitList.setStatus(row, status);
}

// ---------------------------------------------------------------- timed mode

void SpeechScheduler::onCheck()
{
    // The new day's list, once, just after midnight.
    const int sinceMidnightMs = p_.clock.now().time().msecsSinceStartOfDay();
    // A tick at exactly 0 ms is excluded; any later tick within the first kCheckMs after midnight
    // reloads.
    if (sinceMidnightMs > 0 && sinceMidnightMs < kCheckMs)
        load();
    const int now = nowSeconds();
    // True only in the first kCheckMs / 1000 seconds of a minute, so marking happens only near the
    // start of each minute.
    const bool firstSecondsOfMinute = now % kMinute < kCheckMs / 1000;
    // Outside timed mode only one-shot rows are marked, and only while the switch is on.
    if (p_.mode.mode() != SpeechPlayMode::Timed || !switchOn()) {
        if (switchOn() && firstSecondsOfMinute)
            markDueOneShots(now);
        return;
    }
    if (firstSecondsOfMinute)
        markDueTriggers(now);
}

void SpeechScheduler::markDueTriggers(int now)
{
    const QList<WaitRow>& rows = p_.waitList.rows();
    for (const Trigger& trigger : std::as_const(triggers_)) {
        // Times are compared to the minute by dividing their seconds by 60.
        if (secondsOf(trigger.time) / kMinute != now / kMinute)
            continue;
        for (int r = 0; r < rows.size(); ++r) {
            const WaitRow& row = rows[r];
            // A row matches on task number, name and minute. Only the first matching row is looked
            // at.
            if (row.task == trigger.task && row.name == trigger.name
                && secondsOf(row.time) / kMinute == now / kMinute) {
                // Marked once: a spoken or missed row is not brought back.
                if (row.status == WaitList::kWaiting)
                    setRowStatus(r, WaitList::kQueued);
                break;
            }
        }
    }
}

void SpeechScheduler::markDueOneShots(int now)
{
    const QList<WaitRow>& rows = p_.waitList.rows();
    // A one-shot row becomes queued in its own minute; `speakDueRows` then speaks it.
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].status == WaitList::kOneShot && secondsOf(rows[r].time) / kMinute == now / kMinute)
            setRowStatus(r, WaitList::kQueued);
}

void SpeechScheduler::speakDueRows()
{
    const QList<WaitRow>& rows = p_.waitList.rows();
    const int background = p_.output.backgroundPlayState();
    // Nothing is spoken while background music plays or the end timer runs, and nothing when the
    // first row has no name.
    const bool backgroundIdle = background == MediaPlayer::Stopped || background == MediaPlayer::Ready
        || background == MediaPlayer::Undefined;
    if (rows.isEmpty() || rows.first().name.isEmpty() || !backgroundIdle || p_.output.endTimerRunning())
        return;
    const int now = nowSeconds();
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].status != WaitList::kQueued)
            continue;
        const int time = secondsOf(rows[r].time);
        const int span = window(rows[r]);
        // A row is spoken strictly after its time and before its window closes. For 08:00 (28800
        // s) with a delay of 2, the span is 180 s: it is spoken for now in 28801–28979 and marked
        // missed from 28980 on. At most one row is spoken per tick.
        if (time < now && time > now - span) {
            // The row is copied before `speakRow` changes the list.
            const WaitRow row = rows[r];
            speakRow(r);
            p_.status.set(StatusLine::kSpeech, QStringLiteral("播音任务 ") + hhmm(row.time) + QLatin1Char(',') + row.name);
            return;
        }
        if (time + span <= now)
            setRowStatus(r, WaitList::kMissed);
    }
}

// Only an occurrence that can still be spoken keeps the music lowered: one that has missed its
// window would leave it lowered until the next announcement.
bool SpeechScheduler::queuedAnnouncementDue() const
{
    // Unlike `speakDueRows`, this also counts the row's own minute before its second has passed.
    const int now = nowSeconds();
    const QList<WaitRow>& rows = p_.waitList.rows();
    return std::any_of(rows.cbegin(), rows.cend(), [&](const WaitRow& row) {
        const int time = secondsOf(row.time);
        return row.status == WaitList::kQueued && now / kMinute >= time / kMinute && now < time + window(row);
    });
}

// ---------------------------------------------------------------- loop modes

void SpeechScheduler::onNowTick()
{
    followLoopMode();
    // The status line is refreshed only every kStatusScanTicks ticks.
    if (++nowTicks_ % kStatusScanTicks == 0)
        scanStatus();
}

void SpeechScheduler::followLoopMode()
{
    if (!switchOn() || p_.mode.mode() == SpeechPlayMode::Timed)
        return;
    const bool isBusy = busy();
    if (p_.mode.mode() == SpeechPlayMode::TimerLoop && !isBusy) {
        // `loopSeconds_` grows by one on each idle tick. When it reaches `periodSeconds`, it
        // resets and the next row is spoken; busy ticks do not advance it.
        if (++loopSeconds_ < p_.mode.periodSeconds())
            return;
        loopSeconds_ = 0;
        speakNextRow();
        return;
    }
    const bool changeSong = p_.mode.changeSong();
    // -1 marks that the current item was cut for an announcement. On the first idle tick the list
    // moves on and the song count starts again at zero.
    if (changeSong && songsPlayed_ == -1 && !isBusy) {
        moveOnAfterSpeech();
        songsPlayed_ = 0;
        return;
    }
    const int songs = p_.mode.songCount();
    if (isBusy || songsPlayed_ < songs) {
        // While busy, a count that has been reached drops back to songs - 1. One more item must
        // then end after the announcement before the next row is spoken.
        if (songsPlayed_ >= songs)
            --songsPlayed_;
        return;
    }
    // With 切歌 on, -1 makes the first idle tick after the announcement move the list on; otherwise
    // the count restarts at zero.
    songsPlayed_ = changeSong ? -1 : 0;
    speakNextRow();
}

// Stopping the main player at the end of the announcement also started the play queue's
// next-item timer: the list moves on once, whichever of the two comes first.
void SpeechScheduler::moveOnAfterSpeech()
{
    // The queue is skipped only if it still holds the item that was cut; the fade-in always
    // starts.
    if (p_.queue.current() == cutItem_) {
        p_.queue.stopNextItemTimer();
        p_.queue.skip(false);
    }
    p_.mainVolume.startFadeIn();
}

void SpeechScheduler::speakNextRow()
{
    const QList<WaitRow>& rows = p_.waitList.rows();
    const int now = nowSeconds();
    // The scan stops at the first row without a valid time. Waiting rows already past are marked
    // missed along the way.
    for (int r = 0; r < rows.size() && rows[r].time.isValid(); ++r) {
        if (rows[r].status != WaitList::kWaiting)
            continue;
        if (secondsOf(rows[r].time) < now) {
            setRowStatus(r, WaitList::kMissed);
            continue;
        }
        const QString name = rows[r].name;
        speakRow(r);
        p_.status.set(StatusLine::kSpeech, QStringLiteral("播音任务:") + name);
        // Speaking the last row starts the next cycle, which is how the loop modes go round.
        if (r == rows.size() - 1)
            startNextCycle(now);
        return;
    }
}

// After the last row every row still ahead waits again; one-shot rows keep their state.
void SpeechScheduler::startNextCycle(int now)
{
    const QList<WaitRow>& rows = p_.waitList.rows();
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].status != WaitList::kOneShot && secondsOf(rows[r].time) >= now)
            setRowStatus(r, WaitList::kWaiting);
}

void SpeechScheduler::itemEnded()
{
    // Items that end under an announcement do not count towards the next one.
    if (busy())
        return;
    // This caps `songsPlayed_` at `songCount` + 1.
    if (songsPlayed_ <= p_.mode.songCount())
        ++songsPlayed_;
}

void SpeechScheduler::endOfAnnouncement()
{
    // Only in music-count mode with 切歌 on: the main player is stopped, and the current item is
    // kept so that `moveOnAfterSpeech` skips it once.
    if (!p_.mode.changeSong() || p_.mode.mode() != SpeechPlayMode::MusicCount)
        return;
    songsPlayed_ = -1;
    cutItem_ = p_.queue.current();
    p_.mainPlayer.stop();
}

void SpeechScheduler::scanStatus()
{
    const QList<WaitRow>& rows = p_.waitList.rows();
    const int now = nowSeconds();
    const SpeechPlayMode::Mode mode = p_.mode.mode();
    for (int r = 0; r < rows.size(); ++r) {
        // The first waiting row still ahead is shown. In music-count mode, waiting rows already
        // past are marked missed and the status is cleared; in the other modes they stay waiting.
        if (rows[r].status != WaitList::kWaiting)
            continue;
        if (secondsOf(rows[r].time) >= now) {
            showNext(rows[r]);
            return;
        }
        if (mode == SpeechPlayMode::MusicCount) {
            setRowStatus(r, WaitList::kMissed);
            p_.status.set(StatusLine::kSpeech, QString());
        }
    }
}

void SpeechScheduler::showNext(const WaitRow& row)
{
    const QString later = QStringLiteral("稍后播音,");
    switch (p_.mode.mode()) {
    case SpeechPlayMode::Timed:
        p_.waitList.setTimeHeader(WaitList::kStartHeader);
        p_.status.set(StatusLine::kSpeech, later + hhmm(row.time) + QLatin1Char(',') + row.name);
        break;
    case SpeechPlayMode::MusicCount:
        p_.waitList.setTimeHeader(WaitList::kEndHeader);
        // A song count of 5 with 2 played shows "剩3首". The -1 marker shows songCount + 1.
        p_.status.set(StatusLine::kSpeech, later + QStringLiteral("剩")
                                               + QString::number(p_.mode.songCount() - songsPlayed_)
                                               + QStringLiteral("首,") + row.name);
        break;
    case SpeechPlayMode::TimerLoop:
        p_.waitList.setTimeHeader(WaitList::kEndHeader);
        // Integer division: a period of 300 with loopSeconds_ at 170 gives 130 / 60 = 2, shown as
        // "剩2分".
        p_.status.set(StatusLine::kSpeech, later + QStringLiteral("剩")
                                               + QString::number((p_.mode.periodSeconds() - loopSeconds_) / kMinute)
                                               + QStringLiteral("分,") + row.name);
        break;
    }
}

// ---------------------------------------------------------------- speaking

// Speaks the row, marks it spoken and shows how many rows follow it.
void SpeechScheduler::speakRow(int row)
{
    // Ten rows with row 3 spoken leave 6 after it. The row is marked spoken even when `speakTask`
    // finds no content.
    const WaitRow spoken = p_.waitList.rows().at(row);
    speakTask(spoken.task, spoken.name);
    setRowStatus(row, WaitList::kSpoken);
    setTodayCount(countText(p_.waitList.rows().size() - row - 1));
}

bool SpeechScheduler::speakTask(int task, const QString& name)
{
    // The content is read again here rather than taken from the row's text. Blank content is
    // logged and nothing is spoken.
    const QString text = p_.store.readContent(name);
    if (text.trimmed().isEmpty()) {
        p_.log.append(p_.log.stamped(QStringLiteral("播音任务“") + name.trimmed() + QStringLiteral("”没有可朗读的内容")));
        return false;
    }
    // All fields are set from the stored task before the text and `speak`, which reads them.
    const SpeechTask stored = p_.store.storedTask(task);
    SpeechFields& out = p_.fields;
    out.setRate(stored.rate.value());
    out.setSpeechVolume(stored.speechVolume.value());
    selectVoiceOf(stored);
    out.setBackgroundPath(stored.music);
    out.setBackgroundVolume(stored.musicVolume.value());
    out.setToneOn(stored.tone.value());
    p_.output.setRepeatCount(stored.repeats.value());
    out.setText(text);
    p_.output.speak();
    return true;
}

// A voice this machine lacks (or none named) must not leave the last task's voice speaking.
void SpeechScheduler::selectVoiceOf(const SpeechTask& task)
{
    SpeechFields& out = p_.fields;
    if (out.selectVoice(task.voice))
        return;
    // The fallback is the default among the installed voices. Each pair of task name and voice is
    // logged only once.
    out.selectVoice(defaultVoiceDescription(out.installedVoices()));
    const QString said = task.name.trimmed() + QLatin1Char('\n') + task.voice;
    if (unknownVoicesSaid_.contains(said))
        return;
    unknownVoicesSaid_.insert(said);
    p_.log.append(p_.log.stamped(QStringLiteral("播音任务“%1”的发音人“%2”不可用，改用默认发音人")
                                     .arg(task.name.trimmed(), task.voice)));
}

void SpeechScheduler::setTodayCount(const QString& text)
{
    // The signal is sent only when the text changes.
    if (text == todayCount_)
        return;
    todayCount_ = text;
    emit todayCountChanged(text);
}

void SpeechScheduler::setMaxRowsTip(const QString& text)
{
    if (text == maxRowsTip_)
        return;
    maxRowsTip_ = text;
    emit maxRowsTipChanged(text);
}

} // namespace tov
