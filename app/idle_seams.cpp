/*
 * Only the playback window does anything: its visibility is kept in WindowStates under
 * kPlaybackWindow.
 */
#include "app/idle_seams.h"

#include "app/window_states.h"

namespace tov {

void IdleSeams::showPlaybackWindow() { windows_.setVisible(kPlaybackWindow, true); }

void IdleSeams::hidePlaybackWindows() { windows_.setVisible(kPlaybackWindow, false); }

bool IdleSeams::playbackWindowVisible() const { return windows_.isVisible(kPlaybackWindow); }

} // namespace tov
