#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace tov {

class PlayQueue;
namespace platform {
class Clock;
class MediaPlayer;
class Timer;
} // namespace platform

// The video a task or the advertising inserts into a running video item every few minutes:
// the item is interrupted, the video plays, and the item resumes where it stood.
class InsertedVideo : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinuteMs = 60000;  // tmrInsertV
    static constexpr int kEndWatchMs = 500;  // tmrInsertEnd
    static constexpr int kSecondMs = 1000;   // tmrSec
    static constexpr int kCounterWrap = 30000;

    // insertState: 0 none, 1 an inserted video plays, 2 the interrupted item was resumed.
    enum Insert { NoInsertion = 0, InsertedVideoPlays = 1, InterruptedResumed = 2 };

    struct Uses {
        platform::MediaPlayer& player;
        PlayQueue& queue;
        platform::Clock& clock;
    };

    explicit InsertedVideo(Uses uses, QObject* parent = nullptr);

    // While the up-moving text shows, nothing is inserted. Until given, it never shows.
    void setUpMoveTextShown(std::function<bool()> shown) { upMoveTextShown_ = std::move(shown); }

    // A task's or the advertising's settings: the minute count starts.
    void setInsertion(int intervalMinutes, const QString& videoPath);
    // Forgets the insertion under way and, with keepSettings false, the interval and path.
    void clearInsertion(bool keepSettings);
    // An item ended: the minutes count from now.
    void restartMinuteCount();

    int insertState() const { return insertState_; }
    // A broken item was dropped: whatever it was, the next item's end advances the queue.
    void resetInsertState() { setInsertState(NoInsertion); }

    // tmrInsertEnd runs: an inserted video plays.
    bool running() const;
    // The interrupted item plays again from where it stood.
    void resume();

    int insertIntervalMinutes() const { return insertIntervalMinutes_; }
    QString insertVideoPath() const { return insertVideoPath_; }
    QString savedSourceUrl() const { return savedSourceUrl_; }
    double savedPosition() const { return savedPosition_; }
    int minuteCounter() const { return minuteCounter_; }
    int endWatchCounter() const { return endWatchCounter_; }

signals:
    void insertStateChanged(int state);

private:
    void onMinute();
    void onEndWatch();
    void onSecond();
    bool mayInsert() const;
    void insert();
    bool insertedVideoOver() const;
    void setInsertState(int state);

    Uses parts_;
    std::function<bool()> upMoveTextShown_ = [] { return false; };
    platform::Timer* minuteTimer_; // tmrInsertV
    platform::Timer* endWatch_; // tmrInsertEnd
    platform::Timer* secondTimer_; // tmrSec

    int insertState_ = NoInsertion;
    int insertIntervalMinutes_ = 0;
    QString insertVideoPath_;
    QString savedSourceUrl_;
    double savedPosition_ = 0;
    int minuteCounter_ = 0;
    int endWatchCounter_ = 0;
};

} // namespace tov
