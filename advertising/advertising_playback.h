#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

namespace tov {

class AdvertisingStore;
class DisplaySeam;
class MainOptions;
class MainVolume;
class PlayQueue;
class ScheduleSeam;
class Slideshow;
class SpeechSeam;
class StatusLine;
class WindowStates;
struct RunningTask;
namespace platform {
class Clock;
class Dialogs;
class MediaPlayer;
class Trace;
} // namespace platform

// When and how advertising plays: the advertising music through the main play queue, the
// slideshow in the playback window, the pictures of a timed task, giving way to tasks and to
// the working hours, and the screen-saver mode's return.
class AdvertisingPlayback : public QObject {
    Q_OBJECT
public:
    static inline const QString kAdvertising = QStringLiteral("显示图片"); // chkPic
    static inline const QString kScreenSaver = QStringLiteral("屏保");     // chkPingBao
    static inline const QString kPlayingCaption = QStringLiteral("正在播放媒体广告");
    static inline const QString kScreenSaverNote = QStringLiteral("选择该功能同时会选择广告播放");
    static inline const QString kReEditTitle = QStringLiteral("读出媒体广告内容");
    static inline const QString kReEditQuestion = QStringLiteral("该操作会停止正在播放的任务！是否要继续？");

    struct Uses {
        platform::Clock& clock;
        platform::Trace& trace;
        platform::Dialogs& dialogs;
        MainOptions& options;
        PlayQueue& queue;
        MainVolume& mainVolume;
        platform::MediaPlayer& player;
        StatusLine& status;
        WindowStates& windows;
        DisplaySeam& display;
        SpeechSeam& speech;
        AdvertisingStore& store;
        Slideshow& slideshow;
        const RunningTask& running;
        const ScheduleSeam& schedule;
        std::function<bool(const QString& title, const QString& text)> ask; // keeps dialogOpen
        std::function<double()> random;                                     // uniform in [0, 1)
    };

    explicit AdvertisingPlayback(Uses uses, QObject* parent = nullptr);

    // Start advertising (cmdPlay's operation): the slideshow over the listed pictures and,
    // when allowed, the advertising music in the play queue.
    void startAdvertising();
    // playPic, then start advertising: what the scheduler and the start delay call.
    void reloadAndStart();
    // The play button pressed by the operator: the up-moving text and the inserted video are
    // armed from the advertising file first.
    void playButton();
    // musiclistToPlaylist.
    void musicToPlayQueue();
    // getPicIni and PicOnePlay with the slideshow started, all without the advertising music.
    void showTaskPictures(const QString& taskFile);
    // A task ended or another one plays now: the task's pictures leave.
    void clearTaskPictures();
    // cmdReEdit: after a yes, back to editing with the file read again.
    void reEdit();
    // tmrFreeTask ran out: when the option is on, now lies strictly inside the working hours
    // (or they are off) and no task plays, the original view and advertising.
    void startAfterDelay();
    // The option is on and now is a working time.
    bool mayPlayNow() const;
    // The not-playing check: the slideshow stops paused, and the player pauses only when it
    // plays the advertising music (a timed task plays on).
    void stopAndPause();
    void stopSlideshowTimer();
    // tmrList_10S found no input for long enough.
    void returnFromScreenSaver();

    // The play queue holds the advertising music that this part put there.
    bool ownsPlayQueue() const;

signals:
    // The playback window's picture area shows or hides.
    void pictureAreaWanted(bool visible);

private:
    void armExtras(const QString& iniFile);
    void onFlagStored(const QString& key, bool on);
    void showWindow();
    void record(const char* action);

    Uses p_;
    bool musicAllowed_ = true; // adMusicAllowed
    QStringList musicInQueue_;
};

} // namespace tov
