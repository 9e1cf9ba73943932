/*
 * Turns the player's state into the texts and fraction the main window shows. itemStarted marks a
 * new item and records its name. While playing, each refresh updates position and progress and
 * reads the length only on the first refresh after an item start. Once stopped, refresh falls back
 * to the idle texts.
 */
#include "schedule/progress_display.h"

#include "platform/media_player.h"

#include <cmath>

namespace tov {

using platform::MediaPlayer;

ProgressDisplay::ProgressDisplay(MediaPlayer& player, QObject* parent) : QObject(parent), player_(player) {}

void ProgressDisplay::itemStarted(const QString& mediaName)
{
    newItem_ = true;
    nowPlaying_ = mediaName;
    emit changed();
}

void ProgressDisplay::refresh()
{
    const int state = player_.playState();
    if (state == MediaPlayer::Playing)
        showPlaying();
    else if (state == MediaPlayer::Stopped)
        showStopped();
}

void ProgressDisplay::showPlaying()
{
    if (newItem_) {
        duration_ = player_.durationString();
        newItem_ = false;
    }
    position_ = player_.currentPositionString() + QStringLiteral(" /");
    const double seconds = std::floor(player_.duration());
    // The length is floored to whole seconds, and below one second the fraction stays 0. For
    // example, position 45.9 of 90.7 seconds gives 45 / 90 = 0.5.
    fraction_ = seconds >= 1 ? std::floor(player_.currentPosition()) / seconds : 0;
    emit changed();
}

void ProgressDisplay::showStopped()
{
    // When the display is already idle, changed is not emitted, so a stopped player does not
    // repaint on every tick.
    if (position_ == kIdlePosition && duration_ == kIdleDuration && fraction_ == 0 && nowPlaying_.isEmpty())
        return;
    position_ = kIdlePosition;
    duration_ = kIdleDuration;
    fraction_ = 0;
    nowPlaying_.clear();
    emit changed();
}

} // namespace tov
