/*
 * Interrupts a playing video item with an inserted video at a set interval, then resumes the item.
 * tmrInsertV counts minutes. When the count reaches the interval while a video item plays and no
 * up-moving text shows, insert saves the item's URL and position, starts the half-second end watch
 * and switches the player. After a grace period, the end watch detects the end of the inserted
 * video, and resume reloads the saved item at its position. insertState tells listeners what an
 * item end means; tmrSec clears it near an item's end.
 */
#include "display/inserted_video.h"

#include "platform/clock.h"
#include "platform/media_player.h"
#include "platform/timer.h"
#include "station/play_queue.h"

namespace tov {

using platform::MediaPlayer;

namespace {
constexpr int kEndWatchGrace = 9;        // half-seconds before the end watch looks at the player
constexpr double kInsertedEndSeconds = 2; // an inserted video this close to its end is over
constexpr double kNearEndSeconds = 9;     // a resumed item this close to its end may advance the queue
} // namespace

InsertedVideo::InsertedVideo(Uses uses, QObject* parent)
    : QObject(parent), parts_(uses),
      minuteTimer_(uses.clock.createTimer(QStringLiteral("tmrInsertV"), kMinuteMs, this)),
      endWatch_(uses.clock.createTimer(QStringLiteral("tmrInsertEnd"), kEndWatchMs, this)),
      secondTimer_(uses.clock.createTimer(QStringLiteral("tmrSec"), kSecondMs, this))
{
    connect(minuteTimer_, &platform::Timer::timeout, this, &InsertedVideo::onMinute);
    connect(endWatch_, &platform::Timer::timeout, this, &InsertedVideo::onEndWatch);
    connect(secondTimer_, &platform::Timer::timeout, this, &InsertedVideo::onSecond);
    // tmrSec runs for the object's whole life; the minute timer and the end watch start only on
    // demand.
    secondTimer_->start();
}

void InsertedVideo::setInsertion(int intervalMinutes, const QString& videoPath)
{
    insertIntervalMinutes_ = intervalMinutes;
    insertVideoPath_ = videoPath;
    minuteTimer_->start();
}

void InsertedVideo::clearInsertion(bool keepSettings)
{
    if (!keepSettings) {
        insertIntervalMinutes_ = 0;
        insertVideoPath_.clear();
    }
    savedPosition_ = 0;
    savedSourceUrl_.clear();
    minuteCounter_ = 0;
    endWatch_->stop();
}

void InsertedVideo::restartMinuteCount()
{
    minuteCounter_ = 0;
    minuteTimer_->start();
}

bool InsertedVideo::running() const { return endWatch_->isActive(); }

void InsertedVideo::onMinute()
{
    // While an inserted video runs, the count stays at zero, so the next interval is measured from
    // the resume. For example, with interval 5, insertion comes on the fifth tick after the last
    // reset.
    if (running() || minuteCounter_ > kCounterWrap) {
        minuteCounter_ = 0;
        return;
    }
    ++minuteCounter_;
    // A path under two characters or a zero interval means no insertion is set.
    if (insertVideoPath_.size() < 2 || insertIntervalMinutes_ == 0 || minuteCounter_ < insertIntervalMinutes_)
        return;
    minuteCounter_ = 0;
    if (mayInsert())
        insert();
}

// Only a video item is interrupted, and never under the up-moving text.
bool InsertedVideo::mayInsert() const
{
    return !upMoveTextShown_() && parts_.player.playState() == MediaPlayer::Playing
           && !PlayQueue::isAudioItem(parts_.queue.currentItem());
}

void InsertedVideo::insert()
{
    savedSourceUrl_ = parts_.player.sourceURL();
    savedPosition_ = parts_.player.currentPosition();
    // Marked before the player switches: the stop of the interrupted item is no end of it.
    endWatchCounter_ = 2;
    setInsertState(InsertedVideoPlays);
    // Because endWatchCounter starts at 2, onEndWatch first checks the player on its seventh tick,
    // 3.5 seconds after the start.
    endWatch_->start();
    parts_.queue.noteCut(PlaybackCut::By::Task);
    MediaPlayer& player = parts_.player;
    player.stop();
    player.setURL(QString());
    player.setURL(insertVideoPath_);
    player.play();
}

void InsertedVideo::onEndWatch()
{
    if (endWatchCounter_ > kCounterWrap)
        endWatchCounter_ = 0;
    ++endWatchCounter_;
    if (endWatchCounter_ >= kEndWatchGrace && insertedVideoOver())
        resume();
}

bool InsertedVideo::insertedVideoOver() const
{
    const MediaPlayer& player = parts_.player;
    const int state = player.playState();
    // A stop while the inserted video is marked as playing ends it at once. Otherwise it is over
    // when it is not playing and within 2 seconds of its duration, e.g. paused at 58 of 60
    // seconds.
    if (state == MediaPlayer::Stopped && insertState_ == InsertedVideoPlays)
        return true;
    return state != MediaPlayer::Playing && player.currentPosition() >= player.duration() - kInsertedEndSeconds;
}

void InsertedVideo::resume()
{
    // Both counters restart, so the next insertion waits a full interval from the resume.
    endWatchCounter_ = 0;
    minuteCounter_ = 0;
    // Set before the player switches: unloading the inserted video ends no item.
    setInsertState(InterruptedResumed);
    minuteTimer_->start();
    MediaPlayer& player = parts_.player;
    player.setURL(QString());
    player.setURL(savedSourceUrl_);
    player.play();
    player.setCurrentPosition(savedPosition_);
    // Stopping the end watch makes running() false, which lets onMinute count again.
    endWatch_->stop();
}

void InsertedVideo::setInsertState(int state)
{
    // Setting the same state again emits nothing.
    if (state == insertState_)
        return;
    insertState_ = state;
    emit insertStateChanged(state);
}

void InsertedVideo::onSecond()
{
    const MediaPlayer& player = parts_.player;
    // Within 9 seconds of its end, a playing item clears the state, so its end may advance the
    // queue. This does not happen while an inserted video runs.
    if (player.playState() == MediaPlayer::Playing && !running()
        && player.currentPosition() >= player.duration() - kNearEndSeconds)
        setInsertState(NoInsertion);
}

} // namespace tov
