/*
 * Keeps one player's playlist, its selected index, its play mode and a single-shot timer that
 * decides when to go on to the next item. List edits send listChanged and currentChanged.
 * playSelected loads the selected item with an optional loudness gain and starts it. When the
 * timer fires, onNextItem reports the end to the running task and picks what follows by mode.
 * Random numbers and the insertion state come from replaceable functions.
 */
#include "station/play_queue.h"

#include "platform/clock.h"
#include "platform/media_player.h"
#include "platform/media_text.h"
#include "platform/timer.h"
#include "platform/trace.h"
#include "station/loudness_evening.h"
#include "station/message_log.h"
#include "station/running_task.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <array>

namespace tov {
namespace {

using platform::MediaPlayer;

// Placed between the task name and the item in the log line for each path that no longer exists.
const QString kPathError = QStringLiteral("定时任务的音乐路径错误！  ");

} // namespace

// By default the random source is the global generator and the insertion state is always 0, so a
// stopped player counts as an ended item.
PlayQueue::PlayQueue(Uses uses, QObject* parent)
    : QObject(parent), parts_(std::move(uses)), random_([] { return QRandomGenerator::global()->generateDouble(); }),
      insertState_([] { return 0; }),
      nextItemTimer_(parts_.clock.createSingleShot(QStringLiteral("Timer1"), kNextItemMs, this))
{
    connect(nextItemTimer_, &platform::Timer::timeout, this, &PlayQueue::onNextItem);
}

// ---------------------------------------------------------------- the list

QString PlayQueue::currentItem() const { return items_.value(current_); }

QString PlayQueue::lowPathName(const QString& item)
{
    // The later of the last backslash or slash is the cut; with neither, cut is -1 and the whole
    // text is kept, so C:\music\a.mp3 gives a.mp3.
    const qsizetype cut = qMax(item.lastIndexOf(QLatin1Char('\\')), item.lastIndexOf(QLatin1Char('/')));
    return item.mid(cut + 1);
}

QStringList PlayQueue::lowPathNames() const
{
    QStringList names;
    for (const QString& item : items_)
        names << lowPathName(item);
    return names;
}

void PlayQueue::select(int index)
{
    // Any index outside the list means no selection, and currentChanged is sent only when the
    // index really changes.
    const int next = index >= 0 && index < count() ? index : -1;
    if (next == current_)
        return;
    current_ = next;
    emit currentChanged(current_);
}

void PlayQueue::addItems(const QStringList& items)
{
    if (items.isEmpty())
        return;
    items_ << items;
    emit listChanged();
}

void PlayQueue::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    items_.removeAt(index);
    // The selection stays on the same item; removing it selects nothing.
    const int was = current_;
    // With item 3 selected, removing item 1 moves the selection to 2, and removing item 5 leaves
    // it on 3.
    current_ = index == was ? -1 : (index < was ? was - 1 : was);
    emit listChanged();
    if (current_ != was)
        emit currentChanged(current_);
}

void PlayQueue::moveItem(int from, int to)
{
    items_.move(from, to);
    emit listChanged();
    select(to);
}

void PlayQueue::clear()
{
    items_.clear();
    current_ = -1;
    emit listChanged();
    emit currentChanged(current_);
    emit cleared();
}

// ---------------------------------------------------------------- play modes

const QStringList& PlayQueue::modeNames()
{
    // An item's index in this list is the mode number that setMode stores; cyclePlayMode wraps
    // from the last one back to 0.
    static const QStringList names{QStringLiteral("顺序"), QStringLiteral("循环"), QStringLiteral("随机")};
    return names;
}

void PlayQueue::setModeByName(const QString& name)
{
    const int index = int(modeNames().indexOf(name));
    if (index >= 0)
        setMode(index);
}

void PlayQueue::cyclePlayMode() { setMode((mode_ + 1) % int(modeNames().size())); }

void PlayQueue::setMode(int mode)
{
    mode_ = mode;
    emit modeChanged(mode_);
}

void PlayQueue::setRandomSource(std::function<double()> random) { random_ = std::move(random); }

int PlayQueue::randomIndex() const
{
    // A source value of 0.75 with four items gives index 3; the bound keeps a value of exactly 1
    // on the last index.
    const int index = int(random_() * count());
    return qBound(0, index, count() - 1);
}

// ---------------------------------------------------------------- playing

void PlayQueue::playSelected()
{
    // The address is cleared first, so with nothing selected the player is left without an item.
    parts_.player.setURL(QString());
    if (current_ < 0)
        return;
    const QString url = currentItem();
    // Without loudness evening or a known gain for the item, gain 0 is used and no gain is traced.
    const std::optional<double> gain = parts_.evening ? parts_.evening->gainOf(url) : std::nullopt;
    parts_.player.setGain(gain.value_or(0));
    parts_.player.setURL(url);
    QJsonObject fields{{"url", url}};
    if (gain)
        fields.insert(QStringLiteral("gain"), LoudnessEvening::shown(*gain));
    if (!url.isEmpty())
        record(QStringLiteral("play"), fields);
    parts_.player.play();
    setPauseImage(true);
}

void PlayQueue::noteCut(PlaybackCut::By who) { cut_.note(who, parts_.clock.msecsSinceEpoch()); }

std::optional<PlaybackCut::By> PlayQueue::cutCause() const { return cut_.causeAt(parts_.clock.msecsSinceEpoch()); }

void PlayQueue::startPlaying()
{
    if (items_.isEmpty())
        return;
    if (mode_ == Random) {
        playRandom();
        return;
    }
    select(0);
    playSelected();
}

void PlayQueue::playRandom()
{
    // In random mode nothing starts unless an item is already selected; the timer is stopped
    // either way.
    if (current_ >= 0) {
        select(randomIndex());
        playSelected();
    }
    stopNextItemTimer();
}

void PlayQueue::skip(bool back)
{
    if (mode_ == Random) {
        playRandom();
        return;
    }
    const int last = count() - 1;
    // The list wraps both ways: with five items, going back from 0 or from no selection gives 4,
    // and going forward from 4 gives 0.
    if (back)
        select(current_ <= 0 ? last : current_ - 1);
    else
        select(current_ >= last ? 0 : current_ + 1);
    playSelected();
}

void PlayQueue::pause()
{
    // A stream cannot be resumed where it stood.
    if (platform::isStreamAddress(parts_.player.URL()))
        parts_.player.stop();
    else
        parts_.player.pause();
    setPauseImage(false);
}

void PlayQueue::resume()
{
    setPauseImage(true);
    parts_.player.play();
}

void PlayQueue::stop()
{
    parts_.player.stop();
    setPauseImage(false);
    stopNextItemTimer(); // after the stop, which reports the item as ended
    emit progressReset();
    emit taskCaptionRequested(QString());
}

void PlayQueue::setPauseImage(bool on)
{
    pauseImage_ = on;
    emit playImageChanged(on);
}

void PlayQueue::startNextItemTimer() { nextItemTimer_->start(kNextItemMs); }
void PlayQueue::stopNextItemTimer() { nextItemTimer_->stop(); }
bool PlayQueue::nextItemTimerActive() const { return nextItemTimer_->isActive(); }
void PlayQueue::setInsertStateSource(std::function<int()> insertState) { insertState_ = std::move(insertState); }

void PlayQueue::onNextItem()
{
    const int state = parts_.player.playState();
    // The item has ended when the player stopped with no insertion going on, or when it reports
    // Ready; in any other state nothing changes.
    const bool ended = state == MediaPlayer::Stopped && insertState_() == 0;
    if (!ended && state != MediaPlayer::Ready)
        return;
    parts_.task.itemEnded(parts_.clock.now().time());
    if (mode_ == Random && !items_.isEmpty())
        select(randomIndex()); // the item after it plays: still uniform over the list
    const bool atLast = current_ == count() - 1;
    // An atLast with current_ below 0 can only mean an empty list with nothing selected.
    if (atLast && current_ < 0) { // nothing to play
        stopNextItemTimer();
        return;
    }
    if (atLast && mode_ == Sequential) { // the list has been played once
        parts_.player.stop();
        setPauseImage(false);
        stopNextItemTimer();
        return;
    }
    // In the other modes the first item follows the last one: with three items, index 2 goes on to
    // 0.
    select(atLast ? 0 : current_ + 1);
    playSelected();
    stopNextItemTimer(); // playSelected may have let the player report a stop
}

// ---------------------------------------------------------------- task support

void PlayQueue::dropMissingItems(const QString& taskName)
{
    QStringList kept;
    for (const QString& item : std::as_const(items_)) {
        const QString path = item.trimmed();
        // The trimmed text is checked for existence, but the item is kept as written; stream
        // addresses are never checked.
        if (platform::isStreamAddress(path) || QFileInfo::exists(path)) {
            kept << item;
            continue;
        }
        const QString line = taskName + kPathError + item;
        pathErrors_ += line + QLatin1Char('\n');
        parts_.log.append(parts_.log.stamped(line)); // the path-error box is never shown
        emit itemDropped(taskName, item);
    }
    items_ = kept;
    // The first remaining item is selected, or none when nothing is left, and both signals are
    // sent even if nothing was dropped.
    current_ = items_.isEmpty() ? -1 : 0;
    emit listChanged();
    emit currentChanged(current_);
}

bool PlayQueue::isAudioItem(const QString& text)
{
    static const std::array<QLatin1String, 7> kAudioEndings{
        QLatin1String(".mid"), QLatin1String(".mp3"), QLatin1String(".wav"), QLatin1String(".wma"),
        QLatin1String(".flac"), QLatin1String(".ape"), QLatin1String(".cue")};
    // Empty text and mms: addresses count as audio; otherwise the ending decides in any letter
    // case, so song.MP3 passes and list.m3u does not.
    if (text.isEmpty() || text.left(4).compare(QLatin1String("mms:"), Qt::CaseInsensitive) == 0)
        return true;
    for (const QLatin1String& ending : kAudioEndings)
        if (text.endsWith(ending, Qt::CaseInsensitive))
            return true;
    return false;
}

void PlayQueue::record(const QString& kind, QJsonObject fields) const
{
    // The player name tells this queue's entries apart from those of other players in the trace.
    fields.insert(QStringLiteral("player"), parts_.playerName);
    parts_.trace.record(kind, fields);
}

} // namespace tov
