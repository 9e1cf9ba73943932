/*
 * Records what the playback window shows and announces each change. Visibility is kept in
 * WindowStates under frmPlay, and only that window's changes are forwarded. The other values are
 * held here. Each setter ignores an unchanged value, so every signal marks a real change.
 */
#include "display/playback_window_state.h"

#include "station/window_states.h"

namespace tov {

PlaybackWindowState::PlaybackWindowState(WindowStates& windows, QObject* parent)
    : QObject(parent), windows_(windows)
{
    // WindowStates reports every window, so only changes for frmPlay are passed on.
    connect(&windows_, &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window == kWindow)
            emit visibilityChanged(visible);
    });
}

bool PlaybackWindowState::isVisible() const { return windows_.isVisible(kWindow); }

void PlaybackWindowState::setVisible(bool visible) { windows_.setVisible(kWindow, visible); }

void PlaybackWindowState::setRect(const QRect& rect)
{
    if (rect == rect_)
        return;
    rect_ = rect;
    emit rectChanged(rect);
}

// Both areas and full screen share areasChanged, so listeners reread all three.
void PlaybackWindowState::setPlayerAreaVisible(bool visible)
{
    if (visible == playerArea_)
        return;
    playerArea_ = visible;
    emit areasChanged();
}

void PlaybackWindowState::setPictureAreaVisible(bool visible)
{
    if (visible == pictureArea_)
        return;
    pictureArea_ = visible;
    emit areasChanged();
}

void PlaybackWindowState::setPicturePath(const QString& path)
{
    if (path == picturePath_)
        return;
    picturePath_ = path;
    emit picturePathChanged(path);
}

// Holds the same 0, 1, 2 scale as PlaybackLogic::insertState.
void PlaybackWindowState::setInsertState(int state)
{
    if (state == insertState_)
        return;
    insertState_ = state;
    emit insertStateChanged(state);
}

void PlaybackWindowState::setLocked(bool locked)
{
    if (locked == locked_)
        return;
    locked_ = locked;
    emit lockedChanged(locked);
}

void PlaybackWindowState::setFullScreen(bool on)
{
    if (on == fullScreen_)
        return;
    fullScreen_ = on;
    emit areasChanged();
}

} // namespace tov
