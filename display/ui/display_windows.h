#pragma once

#include "display/ui/clock_settings_window.h"
#include "display/ui/operator_windows_above.h"
#include "display/ui/overlay_window.h"
#include "display/ui/playback_window.h"

namespace tov {

class DataFolder;
class DisplayParts;
class WindowStates;
namespace platform {
class Clock;
class MediaPlayer;
} // namespace platform

// The playback window frmPlay, the overlay that follows it, and the clock's settings.
class DisplayWindows {
public:
    struct Uses {
        DisplayParts& display;
        platform::MediaPlayer& mainPlayer;
        WindowStates& windows;
        const DataFolder& folder;
        platform::Clock& clock;
        QWidget* console; // the clock's settings open over it
    };

    explicit DisplayWindows(const Uses& uses);

    PlaybackWindow playback;
    OverlayWindow overlay;
    OperatorWindowsAbove operatorWindowsAbove;
    ClockSettingsWindow clockSettings;
};

} // namespace tov
