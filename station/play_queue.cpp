#include "station/play_queue.h"

#include "platform/clock.h"
#include "platform/media_player.h"
#include "platform/media_text.h"
#include "platform/timer.h"
#include "platform/trace.h"
#include "station/file_filters.h"
#include "station/message_log.h"
#include "station/running_task.h"
#include "station/seams.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <array>

namespace tov {
namespace {

using platform::MediaPlayer;

const QString kAddTitle = QStringLiteral("打开多个文件");
const QString kManualListCaption = QStringLiteral("【手动播放列表】");
const QString kPathError = QStringLiteral("定时任务的音乐路径错误！  ");

} // namespace

PlayQueue::PlayQueue(Parts parts, Operator op, QObject* parent)
    : QObject(parent),
      parts_(std::move(parts)),
      operator_(std::move(op)),
      random_([] { return QRandomGenerator::global()->generateDouble(); }),
      insertState_([] { return 0; }),
      nextItemTimer_(parts_.clock.createSingleShot(QStringLiteral("Timer1"), kNextItemMs, this))
{
    connect(nextItemTimer_, &platform::Timer::timeout, this, &PlayQueue::onNextItem);
}

// ---------------------------------------------------------------- the list

QString PlayQueue::currentItem() const { return items_.value(current_); }

QString PlayQueue::lowPathName(const QString& item)
{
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
    current_ = index == was ? -1 : (index < was ? was - 1 : was);
    emit listChanged();
    if (current_ != was)
        emit currentChanged(current_);
}

void PlayQueue::clear()
{
    items_.clear();
    current_ = -1;
    endQuestionMarked_ = false; // a new list may be asked about again
    emit listChanged();
    emit currentChanged(current_);
}

// ---------------------------------------------------------------- play modes

const QStringList& PlayQueue::modeNames()
{
    static const QStringList names{QStringLiteral("顺序"), QStringLiteral("循环"), QStringLiteral("随机")};
    return names;
}

void PlayQueue::subPlayMode(const QString& name)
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
    const int index = int(random_() * count());
    return qBound(0, index, count() - 1);
}

// ---------------------------------------------------------------- playing

void PlayQueue::playSelected()
{
    parts_.player.setURL(QString());
    if (current_ < 0)
        return;
    const QString url = currentItem();
    parts_.player.setURL(url);
    if (!url.isEmpty())
        record(QStringLiteral("play"), {{"url", url}});
    parts_.player.play();
    setPauseImage(true);
}

void PlayQueue::playOne()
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
    const bool ended = state == MediaPlayer::Stopped && insertState_() == 0;
    if (!ended && state != MediaPlayer::Ready)
        return;
    parts_.task.itemEnded(parts_.clock.now().time());
    if (mode_ == Random && !items_.isEmpty())
        select(randomIndex()); // the item after it plays: still uniform over the list
    const bool atLast = current_ == count() - 1;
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
    select(atLast ? 0 : current_ + 1);
    playSelected();
    stopNextItemTimer(); // playSelected may have let the player report a stop
}

// ---------------------------------------------------------------- operator commands

void PlayQueue::addCommand()
{
    const QStringList files = operator_.chooseFiles(kAddTitle, filters::media());
    if (files.isEmpty())
        return;
    addItems(files);
    emit playListTabRequested();
    emit taskCaptionRequested(kManualListCaption);
}

void PlayQueue::deleteCommand()
{
    if (operator_.ask(QStringLiteral("曲目删除"), QStringLiteral("确定要删除吗")))
        removeAt(current_);
}

void PlayQueue::clearCommand()
{
    if (operator_.ask(QStringLiteral("清空提示"), QStringLiteral("确定要清空列表吗")))
        clear();
}

void PlayQueue::moveUpCommand()
{
    if (current_ > 0)
        swapWithCurrent(current_ - 1);
}

void PlayQueue::moveDownCommand()
{
    if (current_ >= 0 && current_ < count() - 1)
        swapWithCurrent(current_ + 1);
}

void PlayQueue::swapWithCurrent(int other)
{
    items_.swapItemsAt(current_, other);
    emit listChanged();
    select(other);
}

void PlayQueue::toTopCommand()
{
    if (current_ <= 0)
        return;
    items_.move(current_, 0);
    emit listChanged();
    select(0);
}

void PlayQueue::playCommand()
{
    const int state = parts_.player.playState();
    if (state == MediaPlayer::Paused) {
        setPauseImage(true);
        parts_.player.play();
        return;
    }
    if (state == MediaPlayer::Playing) {
        pause();
        return;
    }
    const bool idle = state == MediaPlayer::Ready || state == MediaPlayer::Stopped || state == MediaPlayer::Undefined;
    if (idle && current_ < 0 && !items_.isEmpty())
        select(0); // nothing chosen: the list plays from its top
    if (idle && current_ >= 0) {
        playSelected();
        parts_.task.curEndText.clear(); // playing by hand cancels the task's timed end
    } else if (current_ < 0
               && operator_.ask(QStringLiteral("无内容提示"), QStringLiteral("列表为空，是否添加媒体文件"))) {
        addCommand();
    }
}

void PlayQueue::stopCommand()
{
    parts_.player.stop();
    setPauseImage(false);
    stopNextItemTimer(); // after the stop, which reports the item as ended
    emit progressReset();
    emit taskCaptionRequested(QString());
}

void PlayQueue::doubleClick(int index)
{
    select(index);
    QString& end = parts_.task.curEndText;
    if (!end.isEmpty() && !endQuestionMarked_) {
        const QString question = QStringLiteral("正在定时播放,结束时间在：") + end + QStringLiteral("，要取消结束时间吗");
        if (operator_.ask(QStringLiteral("结束提示"), question))
            end.clear();
        else
            endQuestionMarked_ = true;
    }
    playSelected();
    parts_.display.clearInsertion(true);
}

void PlayQueue::seek(double fraction)
{
    if (parts_.player.playState() == MediaPlayer::Playing)
        parts_.player.setCurrentPosition(fraction * parts_.player.duration());
}

// ---------------------------------------------------------------- task support

void PlayQueue::dropMissingItems(const QString& taskName)
{
    QStringList kept;
    for (const QString& item : std::as_const(items_)) {
        const QString path = item.trimmed();
        if (platform::isStreamAddress(path) || QFileInfo::exists(path)) {
            kept << item;
            continue;
        }
        const QString line = taskName + kPathError + item;
        pathErrors_ += line + QLatin1Char('\n');
        parts_.log.append(parts_.log.stamped(line)); // the path-error box is never shown
    }
    items_ = kept;
    current_ = items_.isEmpty() ? -1 : 0;
    emit listChanged();
    emit currentChanged(current_);
}

bool PlayQueue::isAudioItem(const QString& text)
{
    static const std::array<QLatin1String, 7> kAudioEndings{
        QLatin1String(".mid"), QLatin1String(".mp3"), QLatin1String(".wav"), QLatin1String(".wma"),
        QLatin1String(".flac"), QLatin1String(".ape"), QLatin1String(".cue")};
    if (text.isEmpty() || text.left(4).compare(QLatin1String("mms:"), Qt::CaseInsensitive) == 0)
        return true;
    for (const QLatin1String& ending : kAudioEndings)
        if (text.endsWith(ending, Qt::CaseInsensitive))
            return true;
    return false;
}

void PlayQueue::record(const QString& kind, QJsonObject fields) const
{
    fields.insert(QStringLiteral("player"), parts_.playerName);
    parts_.trace.record(kind, fields);
}

} // namespace tov
