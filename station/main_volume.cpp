/*
 * Every change of the main player's volume ends in setPlayerVolume, which limits the value to
 * 0..100, skips unchanged values and traces the rest. Two clock timers move the player volume: one
 * raises it by one every 100 ms toward rampTarget_, the other lowers it by one every 80 ms toward
 * zero. The slider value is kept apart from the player volume and changes only through setVolume,
 * moveSlider and the end of a fade-in.
 */
#include "station/main_volume.h"

#include "platform/clock.h"
#include "platform/media_player.h"
#include "platform/timer.h"
#include "platform/trace.h"
#include "station/seams.h"

namespace tov {

MainVolume::MainVolume(Uses uses, QObject* parent)
    : QObject(parent), parts_(std::move(uses)),
      fadeInTimer_(parts_.clock.createTimer(QStringLiteral("tmrToMax_M_vol"), kFadeInStepMs, this)),
      fadeOutTimer_(parts_.clock.createTimer(QStringLiteral("tmrToMin_M_vol"), kFadeOutStepMs, this))
{
    connect(fadeInTimer_, &platform::Timer::timeout, this, &MainVolume::onFadeIn);
    connect(fadeOutTimer_, &platform::Timer::timeout, this, &MainVolume::onFadeOut);
}

void MainVolume::setVolume(int volume)
{
    // While the time-of-day rule overrides the volume, its level replaces the requested one, and
    // the slider follows it.
    if (parts_.timeOfDay.overridesVolume())
        volume = parts_.timeOfDay.volumeNow();
    slider_ = volume;
    setPlayerVolume(volume);
    emit sliderVolumeChanged(slider_);
}

void MainVolume::moveSlider(int volume)
{
    slider_ = volume;
    // Only the operator's move becomes the volume to restore; setVolume leaves restoreVolume_
    // alone.
    restoreVolume_ = volume;
    setPlayerVolume(volume);
    emit sliderVolumeChanged(slider_);
}

void MainVolume::startFadeIn() { fadeInTimer_->start(); }
void MainVolume::stopFadeIn() { fadeInTimer_->stop(); }
bool MainVolume::fadingIn() const { return fadeInTimer_->isActive(); }
void MainVolume::startFadeOut() { fadeOutTimer_->start(); }
void MainVolume::stopFadeOut() { fadeOutTimer_->stop(); }
bool MainVolume::fadingOut() const { return fadeOutTimer_->isActive(); }

void MainVolume::onFadeIn()
{
    // Loading or paused items must not miss the first steps of their fade.
    if (parts_.player.playState() != platform::MediaPlayer::Playing)
        return;
    const int volume = parts_.player.volume();
    // One step per tick: from 40 to a target of 50 takes ten ticks, about one second, and the
    // slider is set only when the target is reached.
    if (volume < rampTarget_) {
        setPlayerVolume(volume + 1);
        return;
    }
    setVolume(rampTarget_);
    stopFadeIn();
}

void MainVolume::onFadeOut()
{
    const int volume = parts_.player.volume();
    if (volume <= 0)
        stopFadeOut();
    setPlayerVolume(volume - 1);
}

void MainVolume::toggleMute()
{
    muted_ = !muted_;
    if (muted_) {
        // The player volume at the moment of muting is what unmuting gives back.
        savedVolume_ = parts_.player.volume();
        setPlayerVolume(0);
    } else {
        setPlayerVolume(savedVolume_);
    }
    emit muteChanged(muted_);
}

QString MainVolume::muteCaption() const { return muted_ ? QStringLiteral("静音") : QStringLiteral("音量"); }

void MainVolume::setPlayerVolume(int volume)
{
    // A request of 120 becomes 100 and -1 becomes 0, so the fade-out's step below zero changes
    // nothing and is not traced.
    volume = qBound(0, volume, 100);
    if (volume == parts_.player.volume())
        return;
    parts_.player.setVolume(volume);
    parts_.trace.recordSimple(QStringLiteral("volume"), {{"player", parts_.playerName}, {"value", volume}});
}

} // namespace tov
