#include "display/playback_logic.h"

#include "platform/clock.h"
#include "platform/media_player.h"
#include "platform/media_text.h"
#include "platform/timer.h"
#include "station/message_log.h"
#include "station/play_queue.h"

namespace tov {

using platform::MediaPlayer;

PlaybackLogic::PlaybackLogic(MediaPlayer& player, PlayQueue& queue, platform::Clock& clock, MessageLog& log,
                             DataFolder folder, std::function<QString()> taskCaption, QObject* parent)
    : QObject(parent),
      player_(player),
      queue_(queue),
      log_(log),
      folder_(std::move(folder)),
      taskCaption_(std::move(taskCaption)),
      errorWait_(clock.createSingleShot(QStringLiteral("tmrErr"), kErrorWaitMs, this)),
      insertion_({player, queue, clock}, this)
{
    connect(&player_, &MediaPlayer::openStateChanged, this, &PlaybackLogic::onOpenStateChanged);
    connect(&player_, &MediaPlayer::playStateChanged, this, &PlaybackLogic::onPlayStateChanged);
    connect(errorWait_, &platform::Timer::timeout, this, &PlaybackLogic::onErrorTimer);
    queue_.setInsertStateSource([this] { return insertState(); });
}

bool PlaybackLogic::errorTimerActive() const { return errorWait_->isActive(); }

void PlaybackLogic::onOpenStateChanged(int state)
{
    // A new item opening on a player that failed the last one gets its own five seconds.
    if (state == MediaPlayer::kMediaOpening && player_.playState() == MediaPlayer::Ready)
        errorWait_->start();
}

void PlaybackLogic::onPlayStateChanged(int)
{
    const int state = player_.playState();
    // While an inserted video plays, its end watch decides what follows.
    if (state == MediaPlayer::Ready && !insertion_.running()) {
        if (!errorWait_->isActive()) {
            errorWait_->start(); // first: play may report "ready" again at once
            player_.play();
        }
    } else if (state == MediaPlayer::Stopped && !insertion_.running() && insertState() == 0) {
        onItemEnded();
    }
    if (state == MediaPlayer::Playing)
        emit itemStarted(player_.mediaName());
}

void PlaybackLogic::onItemEnded()
{
    emit itemEnded();
    insertion_.restartMinuteCount();
    // A stream that stops is not advanced past.
    if (platform::isStreamAddress(player_.URL()))
        queue_.stopNextItemTimer();
    else
        queue_.startNextItemTimer();
}

void PlaybackLogic::onErrorTimer()
{
    errorWait_->stop();
    if (player_.playState() != MediaPlayer::Ready)
        return;
    // A broken inserted video is named, not the item it interrupted, which plays on.
    if (insertion_.running()) {
        logBadFile(player_.sourceURL());
        player_.setURL(QString());
        insertion_.resume();
        return;
    }
    logBadFile(queue_.currentItem());
    player_.setURL(QString());
    insertion_.resetInsertState();
    dropBadItem();
}

void PlaybackLogic::logBadFile(const QString& path)
{
    log_.append(log_.stamped(taskCaption_() + QStringLiteral(",文件错误:") + path));
}

// The next item plays before the bad one leaves, so the queue never stands empty-handed.
void PlaybackLogic::dropBadItem()
{
    const int bad = queue_.current();
    const int count = queue_.count();
    if (count > 1) {
        queue_.select(bad == count - 1 ? 0 : bad + 1);
        queue_.playSelected();
        queue_.removeAt(bad);
        return;
    }
    queue_.removeAt(bad);
    player_.setURL(folder_.file(DataFolder::kTone));
}

} // namespace tov
