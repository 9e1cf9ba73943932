#pragma once

#include "advertising/advertising_parts.h"
#include "app/tray_policy.h"
#include "display/display_parts.h"
#include "history/history_parts.h"
#include "monitor/monitor_parts.h"
#include "platform/platform.h"
#include "schedule/schedule_parts.h"
#include "sharing/sharing_parts.h"
#include "speech/speech_parts.h"
#include "station/auto_start.h"
#include "station/dialog_flag.h"
#include "station/loudness_evening.h"
#include "station/main_options.h"
#include "station/main_volume.h"
#include "station/message_log.h"
#include "station/play_queue.h"
#include "station/play_queue_commands.h"
#include "station/read_refusal_log.h"
#include "station/running_task.h"
#include "station/splash.h"
#include "station/status_line.h"
#include "station/window_states.h"
#include "store/data_folder.h"
#include "store/shared_folder.h"
#include "store/write_confinement.h"
#include "subtitle/subtitle_parts.h"
#include "utility/utility_parts.h"
#include "volume/volume_parts.h"

#include <QObject>

namespace tov {

// The composition root: every part of the station, built against one platform (real or
// simulated) and one data folder. The windows only show what it holds.
class Station : public QObject {
    Q_OBJECT
public:
    // The playback window's player, through which every task and advertisement plays.
    static inline const QString kMainPlayer = QStringLiteral("wmpPlay");
    // A second copy's "程序已经运行！" closes by itself after this, and the copy ends.
    static constexpr int kRunningCopyNoticeMs = 10000;

    Station(platform::Platform& platform, DataFolder folder, bool notificationArea);

    // Shows the splash; the main part loads 5 s later.
    void start();

    // The shared question routine: dialogOpen is set while the box is open.
    bool ask(const QString& title, const QString& text);
    // The exit question; the station ends on yes.
    void requestExit();
    // The operator's help document beside the program.
    // Where nothing can open them, the operator is told where the files are.
    void openHelp(const QString& programFolder);
    // The whole message log in the desktop's text editor.
    void openPlayLog();
    // The speech window (TTSAppMain), whatever the speech option.
    void showSpeechWindow();
    TrayAction trayClicked(TrayButton button);

    // Program-wide values.
    bool dialogOpen() const { return dialogFlag_.isOpen(); }
    // Held while a box or chooser is open, and while the operator drags the main window.
    DialogFlag& dialogFlag() { return dialogFlag_; }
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
    PlayQueueCommands& queueCommands() { return queueCommands_; }
    MainVolume& mainVolume() { return mainVolume_; }

    // The parts, each reached through its own object.
    VolumeParts& volume() { return volume_; }
    SpeechParts& speech() { return speech_; }
    AdvertisingParts& advertising() { return advertising_; }
    DisplayParts& displayParts() { return display_; }
    ScheduleParts& schedule() { return schedule_; }
    SubtitleParts& subtitles() { return subtitles_; }
    UtilityParts& utility() { return utility_; }
    HistoryParts& history() { return history_; }
    MonitorParts& monitor() { return monitor_; }
    SharingParts& sharing() { return sharing_; }

signals:
    // The main part has loaded (options restored, log read).
    void mainLoaded();
    // Another copy asked this one to come to the front, and the console is in sight.
    void activationRequested();
    void quitRequested();

private:
    void loadMain();
    void connectParts();
    void connectAdvertising();
    void connectLoudnessEvening();
    void connectMonitor();
    // The files of the tasks and of the advertising and music lists, measured ahead of play.
    void measureAhead();
    bool claimRunningCopy();
    void comeForward();
    // What a click on the notification icon opens once the password let it through.
    void openFromTray();
    QStringList chooseMediaFiles(const QString& title, const QString& filter);

    platform::Platform& platform_;
    DataFolder folder_;
    WritesConfined confined_{folder_.root()};
    SharedFolder sharedFolder_{folder_.root()};
    bool notificationArea_;
    DialogFlag dialogFlag_;

    // The state every part drives.
    WindowStates windows_;
    Splash splash_;
    MessageLog log_;
    ReadRefusalLog readRefusals_{log_};
    AutoStart autoStart_;
    MainOptions options_;
    StatusLine status_;
    RunningTask running_;
    platform::MediaPlayer* mainPlayer_;
    LoudnessEvening evening_;
    PlayQueue queue_;
    PlayQueueCommands queueCommands_;
    MainVolume mainVolume_;

    // The parts, built in this order.
    AdvertisingParts advertising_;
    VolumeParts volume_;
    SpeechParts speech_;
    DisplayParts display_;
    SubtitleParts subtitles_;
    ScheduleParts schedule_;
    UtilityParts utility_;
    HistoryParts history_;
    MonitorParts monitor_;
    SharingParts sharing_;
};

} // namespace tov
