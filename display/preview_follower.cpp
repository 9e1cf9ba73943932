/*
 * Keeps a muted preview player in step with the main player and works out whether a window should
 * show that player, a picture or the background. Each timer tick runs synchronise, which first
 * settles the look. Then, only while the main player is playing or paused, it copies the main
 * player's source. Next it copies the play state, and in the same case it copies the position. The
 * look lives in four fields that change only through setLook, which emits lookChanged just when
 * one of them differs. stop halts the timer and the preview and hides everything.
 */
#include "display/preview_follower.h"

#include "platform/clock.h"
#include "platform/media_player.h"
#include "platform/timer.h"

#include <cmath>

namespace tov {

using platform::MediaPlayer;

PreviewFollower::PreviewFollower(Playback playback, MediaPlayer& preview, platform::Clock& clock,
                                 const QString& timerName, Backdrop backdrop, QObject* parent)
    : QObject(parent), playback_(std::move(playback)), preview_(preview), backdrop_(backdrop),
      timer_(clock.createTimer(timerName, kIntervalMs, this))
{
    // Volume zero and mute together keep the preview silent from construction on; nothing here
    // unmutes it.
    preview_.setVolume(0);
    preview_.setMute(true);
    connect(timer_, &platform::Timer::timeout, this, &PreviewFollower::synchronise);
}

void PreviewFollower::start() { timer_->start(); }

void PreviewFollower::stop()
{
    timer_->stop();
    preview_.stop();
    // The picture path is passed back unchanged, so only the three visibility flags drop to false.
    setLook(false, false, false, picture_);
}

bool PreviewFollower::running() const { return timer_->isActive(); }

void PreviewFollower::synchronise()
{
    followVisibility();
    // A stopped main player has nothing worth loading or seeking to; the state still follows.
    const int mainState = playback_.main.playState();
    const bool underway = mainState == MediaPlayer::Playing || mainState == MediaPlayer::Paused;
    if (underway)
        followSource();
    // The state follows even when stopped, so a stopped main player also stops the preview.
    followState();
    // Position goes last, after followSource has given the preview the main player's source.
    if (underway)
        followPosition();
}

void PreviewFollower::followVisibility()
{
    const bool playing = playback_.main.playState() == MediaPlayer::Playing;
    const bool player = !playback_.selectedIsAudio();
    const bool picture =
        backdrop_ == Backdrop::Embedded ? playback_.pictureAreaVisible() : playback_.selectedIsAudio();
    const bool backgroundAlways = backdrop_ == Backdrop::FullScreen;
    const bool nothingToCopy = !playback_.pictureAreaVisible() && !playback_.playerAreaVisible();
    // With neither the picture area nor the player area visible, the path is cleared; otherwise
    // the last shown path is kept.
    const QString kept = nothingToCopy ? QString() : picture_;

    // Example: an Embedded follower while a video plays gives player only, with no background. A
    // FullScreen follower gives the same but with the background on. When nothing plays, only the
    // background shows.
    if (playing && player)
        setLook(true, false, backgroundAlways, kept);
    else if (playing && picture)
        setLook(false, true, backgroundAlways, nothingToCopy ? QString() : playback_.picture());
    else
        setLook(false, false, true, kept);
}

void PreviewFollower::followSource()
{
    const QString source = playback_.main.sourceURL();
    if (preview_.sourceURL() == source)
        return;
    preview_.setURL(source);
    // A new source is started at once; followState then pauses it if the main player is paused.
    preview_.play();
}

void PreviewFollower::followState()
{
    const int wanted = playback_.main.playState();
    if (preview_.playState() == wanted)
        return;
    switch (wanted) {
    case MediaPlayer::Stopped:
        preview_.stop();
        break;
    case MediaPlayer::Paused:
        preview_.pause();
        break;
    case MediaPlayer::Playing:
        preview_.play();
        break;
    default: // opening or ready: the main player is about to change again
        break;
    }
}

void PreviewFollower::followPosition()
{
    const double position = playback_.main.currentPosition();
    // Whole seconds are compared: 12.3 against 12.9 both floor to 12 and nothing happens, while
    // 12.9 against 13.1 floor differently and the preview seeks.
    if (std::floor(position) != std::floor(preview_.currentPosition()))
        preview_.setCurrentPosition(position);
}

void PreviewFollower::setLook(bool player, bool picture, bool background, const QString& path)
{
    // Unchanged values return early, so lookChanged fires only on a real change.
    if (player == player_ && picture == pictureShown_ && background == background_ && path == picture_)
        return;
    player_ = player;
    pictureShown_ = picture;
    background_ = background;
    picture_ = path;
    emit lookChanged();
}

} // namespace tov
