#pragma once

#include "app/auto_start.h"
#include "app/idle_seams.h"
#include "app/main_options.h"
#include "app/message_log.h"
#include "app/splash.h"
#include "app/tray_policy.h"
#include "app/window_states.h"
#include "display/play_geometry.h"
#include "display/background_music_list.h"
#include "display/estimated_up_move_measure.h"
#include "display/overlay_state.h"
#include "display/playback_display.h"
#include "display/playback_logic.h"
#include "display/playback_pointer.h"
#include "display/playback_window_state.h"
#include "display/up_move_text.h"
#include "display/time_of_day_volume.h"
#include "display/view_states.h"
#include "platform/platform.h"
#include "schedule/calendar_rules.h"
#include "schedule/clock_tick.h"
#include "schedule/idle_watcher.h"
#include "schedule/main_volume.h"
#include "schedule/media_scheduler.h"
#include "schedule/play_queue.h"
#include "schedule/running_task.h"
#include "schedule/shutdown_sequence.h"
#include "schedule/song_store.h"
#include "schedule/status_line.h"
#include "schedule/task_file.h"
#include "speech/speech_parts.h"
#include "store/data_folder.h"

#include <QObject>

namespace tov {

// The composition root: every part of the station, built against one platform (real or
// simulated) and one data folder. The windows only show what it holds.
class Station : public QObject {
    Q_OBJECT
public:
    // The playback window's player, through which every task and advertisement plays.
    static inline const QString kMainPlayer = QStringLiteral("wmpPlay");

    Station(platform::Platform& platform, DataFolder folder, bool notificationArea);

    // Shows the splash; the main part loads 5 s later.
    void start();

    // The shared question routine: dialogOpen is set while the box is open.
    bool ask(const QString& title, const QString& text);
    // The exit question; the station ends on yes.
    void requestExit();
    // The operator's help document beside the program.
    void openHelp(const QString& programFolder);
    TrayAction trayClicked(TrayButton button);

    // Program-wide values.
    bool dialogOpen() const { return dialogOpen_; }
    // Held while the operator drags the main window by its background.
    void setDialogOpen(bool open) { dialogOpen_ = open; }
    bool chimeTonePending() const { return clockTick_.chime().tonePending(); }
    bool optionsLoading() const { return optionsLoading_; }
    bool notificationArea() const { return notificationArea_; }

    platform::Platform& platform() { return platform_; }
    const DataFolder& folder() const { return folder_; }
    WindowStates& windows() { return windows_; }
    Splash& splash() { return splash_; }
    MessageLog& log() { return log_; }
    AutoStart& autoStart() { return autoStart_; }
    MainOptions& options() { return options_; }
    StatusLine& status() { return status_; }
    RunningTask& running() { return running_; }
    platform::MediaPlayer& mainPlayer() { return *mainPlayer_; }
    PlayQueue& queue() { return queue_; }
    MainVolume& mainVolume() { return mainVolume_; }
    PlaybackLogic& playback() { return playback_; }
    // The playback window frmPlay: what it shows, and the pointer on it.
    PlaybackWindowState& playbackWindow() { return playbackWindow_; }
    PlaybackDisplay& display() { return display_; }
    PlaybackPointer& playbackPointer() { return pointer_; }
    const TaskFiles& taskFiles() const { return taskFiles_; }
    SongStore& songs() { return songs_; }
    CalendarRules& rules() { return rules_; }
    MediaScheduler& scheduler() { return scheduler_; }
    ClockTick& clockTick() { return clockTick_; }
    IdleWatcher& idleWatcher() { return idleWatcher_; }
    TimeOfDayVolume& timeOfDayVolume() { return timeOfDayVolume_; }
    BackgroundMusicList& backgroundMusic() { return backgroundMusic_; }
    PlayGeometry& geometry() { return geometry_; }
    ViewStates& views() { return views_; }
    // The overlay over the playback window: logo, clock, up-moving text.
    OverlayState& overlay() { return overlay_; }
    UpMoveText& upMove() { return upMove_; }
    SpeechParts& speech() { return speech_; }

signals:
    // The main part has loaded (options restored, log read).
    void mainLoaded();
    // Another copy asked this one to come to the front.
    void activationRequested();
    void quitRequested();

private:
    void loadMain();
    void wirePlaybackWindow();
    bool claimRunningCopy();
    QStringList chooseMediaFiles(const QString& title, const QString& filter);

    platform::Platform& platform_;
    DataFolder folder_;
    bool notificationArea_;
    bool dialogOpen_ = false;
    bool optionsLoading_ = false;

    WindowStates windows_;
    Splash splash_;
    MessageLog log_;
    AutoStart autoStart_;
    MainOptions options_;
    StatusLine status_;
    IdleSeams seams_;
    ShutdownSequence shutdown_;
    TimeOfDayVolume timeOfDayVolume_;
    RunningTask running_;
    platform::MediaPlayer* mainPlayer_;
    PlayQueue queue_;
    MainVolume mainVolume_;
    SpeechParts speech_;
    PlaybackWindowState playbackWindow_;
    PlaybackLogic playback_;
    PlaybackDisplay display_;
    PlaybackPointer pointer_;
    TaskFiles taskFiles_;
    SongStore songs_;
    CalendarRules rules_;
    MediaScheduler scheduler_;
    ClockTick clockTick_;
    IdleWatcher idleWatcher_;
    BackgroundMusicList backgroundMusic_;
    PlayGeometry geometry_;
    ViewStates views_;
    EstimatedUpMoveMeasure upMoveEstimate_;
    UpMoveText upMove_;
    OverlayState overlay_;
};

} // namespace tov
