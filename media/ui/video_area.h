#pragma once

class QWidget;

namespace tov {
namespace platform {
class MediaPlayer;
}

// The player's video area, by platform: on X11 a native window mpv draws into, elsewhere a
// view on libmpv's render API, and a black area where nothing can be shown (an OpenGL widget
// brings down a window on the offscreen platform).
QWidget* createVideoArea(platform::MediaPlayer* player, QWidget* parent);

} // namespace tov
