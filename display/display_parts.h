#pragma once

#include "display/estimated_up_move_measure.h"
#include "display/overlay_state.h"
#include "display/play_geometry.h"
#include "display/playback_display.h"
#include "display/playback_logic.h"
#include "display/playback_pointer.h"
#include "display/playback_window_state.h"
#include "display/up_move_text.h"
#include "display/view_states.h"
#include "station/seams.h"

namespace tov {

class DataFolder;
class MainOptions;
class MessageLog;
class PlayQueue;
struct RunningTask;
class StatusLine;
class WindowStates;
namespace platform {
class MediaPlayer;
struct Platform;
} // namespace platform

// The playback window frmPlay as the station sees it: what it shows and plays, the pointer on
// it, its geometry and view states, and the overlay over it (clock, logo, up-moving text).
// The rest of the station reaches it through the display seam, PlaybackDisplay.
class DisplayParts {
public:
    // What the display parts work with; all outlive them.
    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MessageLog& log;
        MainOptions& options;
        WindowStates& windows;
        platform::MediaPlayer& mainPlayer;
        PlayQueue& queue;
        RunningTask& running;
        StatusLine& status;
        AdvertisingSeam& advertising;
    };

    explicit DisplayParts(const Uses& uses);

    static inline const QString kFullScreenOption = QStringLiteral("是否播放时全屏");

    // Reads the stored geometry and places the playback window there.
    void load();
    // Once the console is placed: the playback window starts locked in place.
    void lockView() { views.setViewState(ViewStates::Locked); }

    PlaybackWindowState window;
    PlaybackLogic playback;
    PlaybackDisplay display;
    PlaybackPointer pointer;
    PlayGeometry geometry;
    ViewStates views;
    EstimatedUpMoveMeasure upMoveEstimate;
    UpMoveText upMove;
    OverlayState overlay;

private:
    void connectParts(const Uses& uses);
};

} // namespace tov
