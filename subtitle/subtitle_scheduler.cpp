/*
 * Drives the single subtitle line drawn over playback with four clock timers. step moves the line;
 * everySecond notices when it has run off the left edge; changeByTime changes rows by the minute;
 * and in timed mode a single-shot timer re-armed every ten seconds runs timedCheck for start and
 * end minutes. line_ holds the text, position, size and visibility, and the window follows through
 * lineChanged, lineMoved, bandChanged and logoAndClockHiddenChanged. nextRow_ counts from 1:
 * showRow(nextRow_ - 1) is the next row shown. Sizes come from measure_, which falls back to the
 * estimate when the window's measure is withdrawn.
 */
#include "subtitle/subtitle_scheduler.h"

#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/trace.h"
#include "store/time_of_day.h"
#include "subtitle/subtitle_measure.h"
#include "subtitle/subtitle_store.h"

#include <algorithm>

namespace tov {
namespace {

// 一 Monday … 日 Sunday.
QChar weekdayCharacter(const QDate& date) { return kFullWeek.at(date.dayOfWeek() - 1); }

QDate readDate(const QString& text)
{
    const QDate padded = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // Padded dates are tried first, then dates whose month or day lacks its leading zero.
    return padded.isValid() ? padded : QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
}

// The stored time names this minute of the day.
bool sameMinute(const QTime& time, const QTime& now)
{
    // Only hour and minute are compared, and an unreadable stored time never matches.
    return time.isValid() && time.hour() == now.hour() && time.minute() == now.minute();
}

} // namespace

SubtitleScheduler::SubtitleScheduler(platform::Clock& clock, platform::Trace& trace, SubtitleStore& store,
                                     SubtitleMeasure& measure, std::function<int()> overlayWidth, QObject* parent)
    : QObject(parent), clock_(clock), trace_(trace), store_(store), estimate_(measure), measure_(&measure),
      overlayWidth_(std::move(overlayWidth)),
      stepTimer_(clock.createTimer(QStringLiteral("tmrScroll"), store.settings().jumpMs, this)),
      secondTimer_(clock.createTimer(QStringLiteral("tmrPreview"), kPreviewMs, this)),
      changeTimer_(clock.createTimer(QStringLiteral("tmrOrder"), kOrderMs, this)),
      timedCheckWait_(clock.createSingleShot(QStringLiteral("tmrScrollCheck"), kCheckMs, this))
{
    connect(stepTimer_, &platform::Timer::timeout, this, &SubtitleScheduler::step);
    connect(secondTimer_, &platform::Timer::timeout, this, &SubtitleScheduler::everySecond);
    connect(changeTimer_, &platform::Timer::timeout, this, &SubtitleScheduler::changeByTime);
    connect(timedCheckWait_, &platform::Timer::timeout, this, &SubtitleScheduler::timedCheck);
    // A settings change moves the line to the stored top, remeasures it for the new font and
    // redraws the band.
    connect(&store_, &SubtitleStore::settingsChanged, this, [this] {
        placeAtTop();
        remeasure();
        updateBand();
        emit lineChanged();
    });
}

void SubtitleScheduler::setMeasure(SubtitleMeasure* measure)
{
    // A null measure restores the estimate.
    measure_ = measure ? measure : &estimate_;
    remeasure();
    updateBand();
    emit lineChanged();
}

int SubtitleScheduler::stepIntervalMs() const { return stepTimer_->interval(); }

void SubtitleScheduler::start() { secondTimer_->start(); }

void SubtitleScheduler::restartDisplay()
{
    // The step timer restarts even while the switch is off; step stops it again as long as the
    // line is hidden.
    stepTimer_->start(store_.settings().jumpMs);
    if (!store_.switchedOn())
        return;
    // Timed mode hides the line and leaves showing it to timedCheck.
    if (store_.settings().mode == SubtitleSettings::Timed) {
        armTimedCheck();
        setVisible(false);
        return;
    }
    placeAtTop();
    setVisible(true);
    changeTimer_->start();
    secondTimer_->start();
    nextRow_ = 1;
    // Row 1 shows untested and nextRow stays 1: it passes twice before row 2.
    showRow(0);
}

void SubtitleScheduler::stopDisplay()
{
    timedCheckWait_->stop();
    stepTimer_->stop();
    changeTimer_->stop();
    line_.text.clear();
    line_.width = 0;
    setVisible(false);
}

void SubtitleScheduler::switchedOn()
{
    setVisible(true);
    restartDisplay();
}

bool SubtitleScheduler::validToday(qsizetype row) const
{
    if (row < 0 || row >= store_.records().size())
        return false;
    const SubtitleRecord& record = store_.records()[row];
    const QDate today = clock_.now().date();
    // A date that cannot be read blocks nothing.
    const QDate end = readDate(record.lastDate);
    const QDate start = readDate(record.firstDate);
    // A record that ended before today or starts after it is skipped. Otherwise today's weekday
    // character must be in weekdays (a Sunday needs 日), and both the record and the store's master
    // switch must be on.
    if ((end.isValid() && end < today) || (start.isValid() && start > today))
        return false;
    return record.weekdays.contains(weekdayCharacter(today)) && record.enabled.value() && store_.switchedOn();
}

void SubtitleScheduler::step()
{
    // A hidden line stands: hours of steps would only run its position out of range. The
    // steps wait too, until the line is shown again (which starts them).
    if (!line_.visible) {
        stepTimer_->stop();
        return;
    }
    const SubtitleSettings& settings = store_.settings();
    const int by = settings.pageMode() ? overlayWidth_() - line_.height : settings.movePixels();
    line_.left -= std::max(1, by);
    emit lineMoved(line_.left);
}

void SubtitleScheduler::everySecond()
{
    updateBand();
    updateLogoAndClock();
    // Acts only once the whole text has left the screen: for a width of 300 that is left below
    // -300.
    if (!line_.visible || line_.left >= -line_.width)
        return;
    const SubtitleSettings& settings = store_.settings();
    // ListLoop with no change interval moves to the next row; any other case restarts the same
    // text from the right edge.
    if (settings.mode == SubtitleSettings::ListLoop && settings.changeMinutes == 0)
        advance();
    else
        showAtRightEdge(line_.text);
}

void SubtitleScheduler::changeByTime()
{
    const SubtitleSettings& settings = store_.settings();
    const qsizetype rows = store_.records().size();
    // The timer stops with no change interval, in timed mode, and in PlayOnce once every row has
    // been passed.
    if (settings.changeMinutes == 0 || settings.mode == SubtitleSettings::Timed
        || (settings.mode == SubtitleSettings::PlayOnce && nextRow_ > rows)) {
        changeTimer_->stop();
        loopMinutes_ = 0;
        return;
    }
    if (++loopMinutes_ > kMaxLoopMinutes)
        loopMinutes_ = 0;
    if (settings.mode == SubtitleSettings::ListLoop) {
        // With changeMinutes 3, every third tick advances and restarts the count.
        if (loopMinutes_ == settings.changeMinutes) {
            loopMinutes_ = 0;
            advance();
        }
    } else if (loopMinutes_ > rows) {
        changeTimer_->stop();
        setVisible(false);
    } else {
        advance();
    }
}

// One invalid row is skipped; the row after it shows untested.
void SubtitleScheduler::advance()
{
    const int rows = int(store_.records().size());
    // With 3 rows and nextRow_ 3: if index 2 is valid, nextRow_ equals rows, index 2 shows and
    // nextRow_ returns to 1. If index 2 is invalid, nextRow_ becomes 4, nothing shows and it
    // returns to 1.
    if (!validToday(nextRow_ - 1))
        ++nextRow_;
    if (nextRow_ >= 1 && nextRow_ < rows) {
        showRow(nextRow_ - 1);
        ++nextRow_;
        return;
    }
    if (nextRow_ == rows)
        showRow(nextRow_ - 1);
    nextRow_ = 1;
}

// Re-armed toward the next ten-second boundary of the wall clock every time, so a timer
// that fires late never drifts past the first ten seconds of a minute.
void SubtitleScheduler::armTimedCheck()
{
    const qint64 now = clock_.msecsSinceEpoch();
    // Rounds now down to a multiple of kCheckMs and adds kCheckLagMs, adding a further period when
    // the result is not ahead of now.
    qint64 next = now - now % kCheckMs + kCheckLagMs;
    if (next <= now)
        next += kCheckMs;
    timedCheckWait_->start(int(next - now));
}

void SubtitleScheduler::timedCheck()
{
    armTimedCheck();
    const QDateTime now = clock_.now();
    const qint64 minute = now.toSecsSinceEpoch() / 60;
    // Once a minute, in its first ten seconds.
    if (now.time().second() >= 10 || minute == lastCheckedMinute_)
        return;
    // Remembering the minute keeps a second check in the same first ten seconds from acting twice.
    lastCheckedMinute_ = minute;
    const SubtitleSettings& settings = store_.settings();
    if (settings.mode != SubtitleSettings::Timed || !store_.switchedOn())
        return;
    // Of several subtitles starting in one minute the last in the list stays.
    qsizetype starting = -1;
    for (qsizetype row = 0; row < store_.records().size(); ++row)
        if (sameMinute(store_.records()[row].start.value(), now.time()) && validToday(row))
            starting = row;
    if (starting >= 0) {
        // Starts stepping and keeps the end time's text for the end check further down.
        stepTimer_->start(settings.jumpMs);
        timedRunning_ = true;
        placeAtTop();
        timedEndTime_ = store_.records()[starting].end.text();
        setVisible(true);
        showRow(starting);
    }
    // The end check runs after the start check, so a subtitle whose end minute is its start minute
    // is hidden in the same check that showed it.
    if (timedRunning_ && !timedEndTime_.isEmpty() && sameMinute(readTimeOfDay(timedEndTime_), now.time())) {
        timedRunning_ = false;
        line_.text.clear();
        line_.width = 0;
        timedEndTime_.clear();
        setVisible(false);
    }
}

void SubtitleScheduler::showRow(qsizetype row)
{
    if (row < 0 || row >= store_.records().size()) {
        showAtRightEdge(QString());
        return;
    }
    const QString& content = store_.records()[row].content;
    // Content that does not fit shows kTooLong instead.
    showAtRightEdge(SubtitleStore::contentFits(content) ? content : kTooLong);
}

void SubtitleScheduler::showAtRightEdge(const QString& text)
{
    // The line is remeasured only when its text changes, but it always goes back to the right
    // edge.
    const bool changed = line_.text != text;
    line_.text = text;
    if (changed)
        remeasure();
    line_.left = overlayWidth_();
    if (changed)
        emit lineChanged();
    emit lineMoved(line_.left);
    traceLine();
}

void SubtitleScheduler::setVisible(bool visible)
{
    line_.visible = visible;
    updateBand();
    updateLogoAndClock();
    emit lineChanged();
    traceLine();
}

void SubtitleScheduler::placeAtTop() { line_.top = store_.settings().top; }

void SubtitleScheduler::remeasure()
{
    const platform::StoredFont& font = store_.settings().font;
    line_.width = measure_->textWidth(line_.text, font);
    line_.height = measure_->lineHeight(font);
}

void SubtitleScheduler::updateBand()
{
    const SubtitleSettings& settings = store_.settings();
    Band band;
    band.rect = QRect(0, line_.top, overlayWidth_(), line_.height);
    band.visible = line_.visible;
    band.opaque = settings.bandShown;
    band.color = settings.bandColor;
    // An unchanged band emits nothing.
    if (band == band_)
        return;
    band_ = band;
    emit bandChanged();
}

void SubtitleScheduler::updateLogoAndClock()
{
    // The logo and clock are hidden only while the setting asks for it and the line is visible.
    const bool hidden = store_.settings().hideLogoAndClock && line_.visible;
    if (hidden == logoAndClockHidden_)
        return;
    logoAndClockHidden_ = hidden;
    emit logoAndClockHiddenChanged(hidden);
}

// "show" when a text becomes visible or changes, "hide" when none is visible any more.
void SubtitleScheduler::traceLine()
{
    // A hidden line traces as no text, so hiding a shown line records "hide" with the text it had.
    const QString shown = line_.visible ? line_.text : QString();
    if (shown == tracedText_)
        return;
    if (shown.isEmpty())
        trace_.record(QStringLiteral("subtitle"), {{"action", "hide"}, {"text", tracedText_}});
    else
        trace_.record(QStringLiteral("subtitle"), {{"action", "show"}, {"text", shown}});
    tracedText_ = shown;
}

} // namespace tov
