#pragma once

#include <QString>

namespace tov {

// The calls the parts of the station make into each other. Each seam is implemented by the
// part that owns what it names, and the station hands it to the parts that call it.

// The playback window and the overlay over it.
class DisplaySeam {
public:
    virtual ~DisplaySeam() = default;
    virtual void showPlaybackWindow() = 0;
    virtual void hidePlaybackWindows() = 0; // the playback window and its overlay
    virtual bool playbackWindowVisible() const = 0;
    // Inserted video: forget the insertion under way, and with keepSettings false its
    // interval and path too.
    virtual void clearInsertion(bool keepSettings) = 0;
    virtual void setInsertion(int intervalMinutes, const QString& videoPath) = 0;
    virtual void restoreDefaultView() = 0;
    virtual void lockView() = 0;
    virtual void setUpMoveText(const QString& taskFile) = 0; // "" empties it
    virtual void autoHideForNonVisual() = 0;
    // An audio item with pictures shows the pictures instead of the player area.
    virtual void setPlayerAreaVisible(bool visible) = 0;
};

// Advertising: the slideshow and the advertising music that fill the gaps between tasks.
class AdvertisingSeam {
public:
    virtual ~AdvertisingSeam() = default;
    virtual void start() = 0;                  // reload the store and start advertising
    virtual void startAfterDelay() = 0;        // the start delay ran out: start when the option and the hours allow
    virtual bool mayPlayNow() const = 0;       // the option is on and the time is a working time
    virtual void stopAndPause() = 0;           // stop the slideshow paused, pause the advertising music
    virtual void stopSlideshowTimer() = 0;
    virtual void showTaskPictures(const QString& taskFile) = 0; // without the advertising music
    virtual void clearTaskPictures() = 0;
    // The slideshow shows in the playback window, whose content check starts and stops it.
    virtual bool hasPictures() const = 0;
    virtual void resumeSlideshow() = 0;
    virtual void stopSlideshow() = 0;
};

// Broadcast speech.
class SpeechSeam {
public:
    virtual ~SpeechSeam() = default;
    virtual void startSpeechTasks(bool firstCall) = 0;
    virtual void switchSpeechOff() = 0;
    virtual bool busy() const = 0; // an announcement holds the main volume
    // Hourly chime: the speak button is enabled and the end-of-speech timer stopped.
    virtual bool idleForChime() const = 0;
    // The prompt tone on the background player at the speech volume.
    virtual void playChimeTone() = 0;
    // Speaks text once, without the prompt tone and background music, and starts the
    // timer loop's count again.
    virtual void speakChime(const QString& text) = 0;
    // The stop button is enabled, the end-of-speech timer runs or the background music plays.
    virtual bool announcementInProgress() const = 0;
};

// Time-of-day volume: while on, it decides the main volume.
class VolumeSeam {
public:
    virtual ~VolumeSeam() = default;
    virtual bool overridesVolume() const = 0;
    virtual int volumeNow() const = 0;
};

// Timed media tasks.
class ScheduleSeam {
public:
    virtual ~ScheduleSeam() = default;
    virtual bool ticking() const = 0;           // the media scheduler's tick runs: playing is allowed
    virtual bool startDelayRunning() const = 0; // the start delay before advertising begins
};

// The shutdown sequence of the computer.
class ShutdownSeam {
public:
    virtual ~ShutdownSeam() = default;
    virtual void runShutdownSequence() = 0;
};

} // namespace tov
