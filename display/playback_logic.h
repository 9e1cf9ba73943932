#pragma once

#include "display/inserted_video.h"
#include "store/data_folder.h"

#include <QObject>
#include <QString>

#include <functional>

namespace tov {

class MessageLog;
class PlayQueue;
namespace platform {
class Clock;
class MediaPlayer;
class Timer;
} // namespace platform

// What the playback window does with the main player's events: retries an item that will
// not open, drops it after five seconds, hands the end of each item to the play queue, and
// inserts the periodic video into a running video item.
class PlaybackLogic : public QObject {
    Q_OBJECT
public:
    static constexpr int kErrorWaitMs = 5000;

    // taskCaption: the main window's caption of what plays, kept by the scheduler.
    PlaybackLogic(platform::MediaPlayer& player, PlayQueue& queue, platform::Clock& clock, MessageLog& log,
                  DataFolder folder, std::function<QString()> taskCaption, QObject* parent = nullptr);

    // 0 none, 1 an inserted video plays, 2 the interrupted item was resumed.
    int insertState() const { return insertion_.insertState(); }
    bool errorTimerActive() const;
    InsertedVideo& insertion() { return insertion_; }

signals:
    // An item played to its end: the speech music-count loop counts it.
    void itemEnded();
    // An item started playing: its name is shown and its duration read once.
    void itemStarted(const QString& mediaName);

private:
    void onOpenStateChanged(int state);
    void onPlayStateChanged(int state);
    void onItemEnded();
    void onErrorTimer();
    void dropBadItem();
    void logBadFile(const QString& path);

    platform::MediaPlayer& player_;
    PlayQueue& queue_;
    MessageLog& log_;
    DataFolder folder_;
    std::function<QString()> taskCaption_;
    platform::Timer* errorWait_; // tmrErr
    InsertedVideo insertion_;
};

} // namespace tov
