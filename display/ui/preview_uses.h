#pragma once

#include <QString>

namespace tov {

class DisplayParts;
class PlayQueue;
namespace platform {
class MediaPlayer;
struct Platform;
} // namespace platform

// What the previews of the playback window follow, and where they get their players.
struct PreviewUses {
    platform::Platform& platform;
    DisplayParts& display;
    const PlayQueue& queue;
    platform::MediaPlayer& mainPlayer;
    QString backgroundFile; // shown while nothing plays
};

} // namespace tov
