#pragma once

#include "advertising/advertising_playback.h"
#include "advertising/advertising_store.h"
#include "advertising/slideshow.h"
#include "platform/media_player.h"
#include "station/seams.h"

#include <functional>
#include <memory>

namespace tov {

class DataFolder;
class DialogFlag;
class MainOptions;
class MainVolume;
class PlayQueue;
struct RunningTask;
class StatusLine;
class WindowStates;
namespace platform {
struct Platform;
} // namespace platform

// Media advertising as the station sees it: the advertising window's settings of
// 【IMAGE】.ini, the slideshow and the playback that fills the gaps between timed tasks.
class AdvertisingParts final : public AdvertisingSeam {
public:
    // What the advertising parts work with; all outlive them.
    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MainOptions& options;
        PlayQueue& queue;
        MainVolume& mainVolume;
        platform::MediaPlayer& mainPlayer;
        StatusLine& status;
        WindowStates& windows;
        DisplaySeam& display;
        SpeechSeam& speech;
        const RunningTask& running;
        const ScheduleSeam& schedule;
        std::function<bool(const QString& title, const QString& text)> ask; // holds the dialog flag
        DialogFlag& dialogFlag;
        std::function<double()> random = {}; // uniform in [0, 1); the system's generator by default
    };

    explicit AdvertisingParts(const Uses& uses);

    // The window is created hidden at start and reads the file.
    void load() { store.load(); }

    static inline const QString kPreviewPlayer = QStringLiteral("wmpMas");

    // The window's own player that plays a music entry on a double-click.
    std::unique_ptr<platform::MediaPlayer> previewPlayer;
    AdvertisingStore store;
    Slideshow slideshow;
    AdvertisingPlayback playback;

    void start() override { playback.reloadAndStart(); }
    void startAfterDelay() override { playback.startAfterDelay(); }
    bool mayPlayNow() const override { return playback.mayPlayNow(); }
    void stopAndPause() override { playback.stopAndPause(); }
    void stopSlideshowTimer() override { playback.stopSlideshowTimer(); }
    void showTaskPictures(const QString& taskFile) override { playback.showTaskPictures(taskFile); }
    void clearTaskPictures() override { playback.clearTaskPictures(); }
    bool hasPictures() const override { return !store.settings().pictures.isEmpty(); }
    void resumeSlideshow() override { slideshow.resumeSwitching(); }
    void stopSlideshow() override { slideshow.stop(); }
};

} // namespace tov
