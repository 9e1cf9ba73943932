/*
 * Builds every part of the station against one platform and data folder, wires their signals
 * together, and loads them once the splash has run. Control goes start, then the splash, then
 * loadMain: it claims the running copy, recovers an unfinished restore, reads the log and then
 * each part in a fixed order, sets the main window's visibility, starts today's schedule and emits
 * mainLoaded. Boxes and file choosers go through ask and chooseMediaFiles so that dialogFlag_ is
 * held while they are open. Clicks on the notification icon are decided by trayClick and carried
 * out here.
 */
#include "app/station.h"

#include "app/built_in_files.h"
#include "app/replaced_tables.h"
#include "station/audio_channel.h"
#include "station/program_info.h"
#include "store/memory_writes.h"
#include "utility/restore_swap.h"

namespace tov {

// Members are built in their declaration order in station.h, not in the order written here. The
// lambdas capture this and read display_, schedule_, history_ and dialogFlag_ only when they are
// called.
Station::Station(platform::Platform& platform, DataFolder folder, bool notificationArea)
    : platform_(platform), folder_(std::move(folder)), notificationArea_(notificationArea), windows_(platform.trace),
      splash_(platform.clock, windows_, [this] { return schedule_.startDelayRunning(); }), log_(folder_.file(DataFolder::kPlayLog), platform.clock, platform.trace),
      autoStart_(platform.system, platform.dialogs, log_),
      options_(folder_.file(DataFolder::kControl), folder_.file(DataFolder::kTimerSet), platform.trace,
               platform.dialogs, log_, autoStart_),
      status_(platform.trace), mainPlayer_(platform.players.createPlayer(kMainPlayer, this)),
      evening_(platform.loudness),
      queue_({.player = *mainPlayer_,
              .playerName = kMainPlayer,
              .clock = platform.clock,
              .trace = platform.trace,
              .log = log_,
              .task = running_,
              .evening = &evening_}),
      queueCommands_(
          {.queue = queue_,
           .player = *mainPlayer_,
           .task = running_,
           .display = display_.display,
           .answers = {.ask = [this](const QString& title, const QString& text) { return ask(title, text); },
                       .chooseFiles = [this](const QString& title,
                                             const QString& filter) { return chooseMediaFiles(title, filter); }}}),
      mainVolume_({.player = *mainPlayer_,
                   .playerName = kMainPlayer,
                   .clock = platform.clock,
                   .trace = platform.trace,
                   .timeOfDay = volume_.timeOfDay}),
      advertising_({.platform = platform,
                    .folder = folder_,
                    .options = options_,
                    .queue = queue_,
                    .mainVolume = mainVolume_,
                    .mainPlayer = *mainPlayer_,
                    .status = status_,
                    .windows = windows_,
                    .display = display_.display,
                    .speech = speech_,
                    .running = running_,
                    .schedule = schedule_,
                    .ask = [this](const QString& title, const QString& text) { return ask(title, text); },
                    .dialogFlag = dialogFlag_}),
      volume_({.platform = platform,
               .folder = folder_,
               .options = options_,
               .speech = speech_,
               .mainVolume = mainVolume_}),
      speech_({.platform = platform,
               .folder = folder_,
               .log = log_,
               .options = options_,
               .mainVolume = mainVolume_,
               .mainPlayer = *mainPlayer_,
               .status = status_,
               .windows = windows_,
               .queue = queue_,
               .schedule = schedule_,
               .evening = evening_}),
      display_({.platform = platform,
                .folder = folder_,
                .log = log_,
                .options = options_,
                .windows = windows_,
                .mainPlayer = *mainPlayer_,
                .queue = queue_,
                .running = running_,
                .status = status_,
                .advertising = advertising_}),
      subtitles_({.platform = platform,
                  .folder = folder_,
                  .options = options_,
                  .windows = windows_,
                  .overlayWidth = [this] { return display_.geometry.rect().width(); }}),
      schedule_({.platform = platform,
                 .folder = folder_,
                 .log = log_,
                 .options = options_,
                 .splash = splash_,
                 .status = status_,
                 .running = running_,
                 .windows = windows_,
                 .queue = queue_,
                 .mainVolume = mainVolume_,
                 .mainPlayer = *mainPlayer_,
                 .display = display_.display,
                 .advertising = advertising_,
                 .speech = speech_,
                 .volume = volume_.timeOfDay,
                 .ask = [this](const QString& title, const QString& text) { return ask(title, text); },
                 .dialogOpen = [this] { return dialogFlag_.isOpen(); },
                 .playbackSize = [this] { return display_.geometry.stored().size(); }}),
      utility_({.platform = platform,
                .folder = folder_,
                .log = log_,
                .options = options_,
                .windows = windows_,
                .ask = [this](const QString& title, const QString& text) { return ask(title, text); }}),
      history_({.platform = platform,
                .folder = folder_,
                .log = log_,
                .running = running_,
                .queue = queue_,
                .mainPlayer = *mainPlayer_,
                .backgroundPlayer = speech_.output.backgroundPlayer()}),
      monitor_({.platform = platform,
                .folder = folder_,
                .log = log_,
                .workState =
                    [this] {
                        using State = StationHealth::WorkState;
                        // Until the working day has been applied the station reports Starting.
                        // After that it reports Working during working hours, StopDay on a stop
                        // day, and OutsideHours otherwise.
                        const WorkingDay& day = schedule_.workingDay;
                        if (!day.applied())
                            return State::Starting;
                        return day.working() ? State::Working : day.stopDay() ? State::StopDay : State::OutsideHours;
                    },
                .runningItem = [this]() -> std::optional<StationHealth::RunningItem> {
                    // The row the recorder keeps for what runs on the main player supplies kind
                    // and name; with no such row the monitor gets nothing.
                    if (const PlayRecord* item = history_.recorder.mainItem())
                        return StationHealth::RunningItem{item->kind, item->name};
                    return std::nullopt;
                },
                .nextTaskStart = [this]() -> std::optional<QDateTime> {
                    // The scheduler gives a second of the day, which becomes a time on today's
                    // date by the station clock; for example, 3600 gives 01:00:00 today.
                    if (const std::optional<int> second = schedule_.scheduler.nextStartSecond())
                        return QDateTime(platform_.clock.now().date(), QTime(0, 0).addSecs(*second));
                    return std::nullopt;
                }}),
      sharing_({.platform = platform, .folder = folder_, .log = log_, .shared = sharedFolder_.shared()})
{
    // Wiring is done only after every member exists, because the connections reach into many
    // parts.
    connectParts();
}

// Where one part listens to another, and the station state to its parts.
void Station::connectParts()
{
    // The speech scheduler learns when the playback item ends.
    connect(&display_.playback, &PlaybackLogic::itemEnded, &speech_.scheduler, &SpeechScheduler::itemEnded);
    // The same tick that drives the overlay clock also drives the monitor; see connectMonitor.
    connect(&schedule_.clockTick, &ClockTick::overlayClockDue, &display_.overlay, &OverlayState::showTime);
    connect(&display_.playback, &PlaybackLogic::itemStarted, &schedule_.clockTick.progress(),
            &ProgressDisplay::itemStarted);
    // Both the queue and its commands put a task's caption into the status line's caption field.
    const auto showCaption = [this](const QString& caption) { status_.set(StatusLine::kCaption, caption); };
    connect(&queue_, &PlayQueue::taskCaptionRequested, this, showCaption);
    connect(&queueCommands_, &PlayQueueCommands::taskCaptionRequested, this, showCaption);
    // Every play state change of the main player goes to the trace, tagged with the player's name.
    connect(mainPlayer_, &platform::MediaPlayer::playStateChanged, this, [this](int state) {
        platform_.trace.record(QStringLiteral("state"), {{"player", kMainPlayer}, {"state", state}});
    });
    // Subtitles that hide the logo and clock tell the overlay to give way.
    connect(&subtitles_.scheduler, &SubtitleScheduler::logoAndClockHiddenChanged, &display_.overlay,
            &OverlayState::giveWayToSubtitle);
    connectAdvertising();
    connectLoudnessEvening();
    connectMonitor();
    // The chosen device is applied through the player factory, not to the main player alone.
    connect(&options_, &MainOptions::audioDeviceChanged, this,
            [this](const QString& name) { platform_.players.setAudioDevice(name); });
    // A new day on the station clock prompts the network time part.
    connect(&schedule_.clockTick, &ClockTick::newDay, &utility_.netTime, &NetworkTime::newDay);
    // A password accepted from the icon opens what a click would have opened.
    connect(&utility_.password, &AdminPassword::accepted, this, &Station::openFromTray);
    // After a backup is restored the station asks to quit.
    connect(&utility_.backup, &BackupRestore::restored, this, &Station::quitRequested);
    // Only the tables named by the shared-folder watch are reloaded, across the schedule, speech,
    // subtitle and advertising parts.
    connect(&sharing_.watch, &TableWatch::replaced, this, [this](const QStringList& names) {
        ReplacedTables{schedule_, speech_, subtitles_, advertising_}.reload(names);
    });
}

// The slideshow's pictures show in the playback window; advertising resumes after the screen saver.
void Station::connectAdvertising()
{
    connect(&advertising_.slideshow, &Slideshow::pictureShown, &display_.window, &PlaybackWindowState::setPicturePath);
    connect(&advertising_.playback, &AdvertisingPlayback::pictureAreaWanted, &display_.window,
            &PlaybackWindowState::setPictureAreaVisible);
    // Input after idling is what brings advertising back from the screen saver.
    connect(&schedule_.idleWatcher, &IdleWatcher::inputIdle, &advertising_.playback,
            &AdvertisingPlayback::returnFromScreenSaver);
}

// The evening-loudness switch and target follow the options. Files are measured again whenever the
// task list, the advertising store or the background music changes, and the queue's items are
// measured directly whenever the queue changes.
void Station::connectLoudnessEvening()
{
    // Only the kEvenLoudness flag matters here. Turning it on measures at once; turning it off
    // makes measureAhead return without reading anything.
    connect(&options_, &MainOptions::flagChanged, this, [this](const QString& key, bool on) {
        if (key != MainOptions::kEvenLoudness)
            return;
        evening_.setOn(on);
        measureAhead();
    });
    connect(&options_, &MainOptions::loudnessTargetChanged, this,
            [this](int lufs) { evening_.setTargetLufs(lufs); });
    connect(&schedule_.tasks, &MediaTaskStore::loaded, this, &Station::measureAhead);
    connect(&advertising_.store, &AdvertisingStore::changed, this, &Station::measureAhead);
    connect(&speech_.backgroundMusic, &BackgroundMusicList::changed, this, &Station::measureAhead);
    connect(&queue_, &PlayQueue::listChanged, this, [this] { evening_.measureAhead(queue_.items()); });
}

// The monitor counts the history's rows and publishes on the clock's second.
void Station::connectMonitor()
{
    // The recorder outlives the monitor and keeps what still runs as it goes.
    connect(&history_.recorder, &PlayRecorder::kept, &monitor_.health, [this](const PlayRecord& row) {
        // Shutdown rows are not counted. Every other row counts as ended, and as failed when its
        // outcome is kFailed.
        if (row.kind != play_kind::kShutdown)
            monitor_.health.countEnded(row.kind, row.outcome == play_outcome::kFailed);
    });
    connect(&schedule_.clockTick, &ClockTick::overlayClockDue, this, [this] { monitor_.tick(); });
}

void Station::measureAhead()
{
    // Reading every task's file costs time: only while the option is on.
    if (!evening_.isOn())
        return;
    // Paths are collected in this order: advertising music, background music, then each task's
    // media files in task row order. Duplicates are not removed here.
    QStringList paths = advertising_.store.settings().music + speech_.backgroundMusic.entries();
    for (const MediaTask& task : schedule_.tasks.rows())
        paths += schedule_.taskFiles.mediaOf(task.name);
    evening_.measureAhead(paths);
}

void Station::start()
{
    // The splash calls loadMain when it is done.
    splash_.start([this] { loadMain(); });
}

// Returns false when another copy runs on the same data folder root; otherwise it starts listening
// for later copies.
bool Station::claimRunningCopy()
{
    if (platform_.system.anotherCopyRunning(folder_.root())) {
        // The message waits for the operator; the splash must not wait with it, and the first
        // copy comes forward at once, not after the message is closed.
        splash_.hide();
        platform_.system.activateRunningCopy();
        platform_.dialogs.notice(kMessageTitle, QStringLiteral("程序已经运行！"), kRunningCopyNoticeMs);
        return false;
    }
    // A later copy's knock reaches comeForward.
    platform_.system.listenForActivation([this] { comeForward(); });
    return true;
}

// A later copy knocked: the station comes forward as the notification icon would bring it,
// through the password when every window is hidden.
void Station::comeForward()
{
    // The knock acts as a left click. activationRequested is emitted only when the policy did
    // nothing and the main window is visible. For example, a visible main window gives None and
    // emits. A hidden one with a stored password asks for the password. A hidden one without a
    // password gets ShowMain, which shows it without emitting.
    if (trayClicked(TrayButton::Left) == TrayAction::None && windows_.isVisible(WindowStates::kMain))
        emit activationRequested();
}

void Station::loadMain()
{
    // A second copy leaves before it touches anything the first one owns.
    if (!claimRunningCopy()) {
        // quitRequested is emitted without loading anything.
        emit quitRequested();
        return;
    }
    autoStart_.migrateOldEntry();
    // Before any data file is read: a restore cut off by a crash left a mix of two folders.
    const QString unfinishedRestore =
        writesKeptInMemory() ? QString() : recoverUnfinishedRestore(RestoreFolders(folder_.root()));

    // The log is read before anything else is loaded, so the recovery message can be appended with
    // a stamp.
    log_.load();
    if (!unfinishedRestore.isEmpty())
        log_.append(log_.stamped(unfinishedRestore));
    sharing_.load();
    // Built-in files are restored and a new options file is started before options are read. Every
    // later load reads options.
    restoreBuiltInFiles(folder_);
    startNewOptionsFile(folder_);
    options_.load();
    history_.load();
    monitor_.load();
    // The balance is derived from the channel option, so it must follow options_.load().
    mainPlayer_->setBalance(balanceOfChannel(options_.channel()));
    utility_.load();
    speech_.load();
    advertising_.load();
    volume_.load();
    display_.load();
    subtitles_.load();
    // The schedule loads last, after the parts it drives.
    schedule_.load();
    // Without a notification area a hidden station could never be reached again.
    windows_.setVisible(WindowStates::kMain, !notificationArea_);
    // The view is locked and today's schedule started only after everything has loaded; mainLoaded
    // comes last.
    display_.lockView();
    schedule_.startToday();
    emit mainLoaded();
}

bool Station::ask(const QString& title, const QString& text)
{
    // The flag is held for exactly as long as the box is open, and the operator's answer is
    // returned.
    return dialogFlag_.whileOpen([&] { return platform_.dialogs.ask(title, text); });
}

QStringList Station::chooseMediaFiles(const QString& title, const QString& filter)
{
    // The chooser opens with an empty starting folder; the chosen paths are returned, with the
    // flag held while it is open.
    return dialogFlag_.whileOpen([&] { return platform_.dialogs.openFiles(title, filter, QString()); });
}

void Station::requestExit()
{
    // The main window is shown first so the question appears with it in sight.
    windows_.setVisible(WindowStates::kMain, true);
    if (ask(QStringLiteral("退出提示"), QStringLiteral("确定退出软件吗")))
        emit quitRequested();
}

void Station::openHelp(const QString& programFolder)
{
    const QString page = programFolder + QLatin1Char('/') + kHelpFile;
    // The fallback runs when the system cannot open the page and tells the operator its full path.
    platform_.system.openDocument(page, [this, page] {
        platform_.dialogs.message(kMessageTitle, QStringLiteral("没有可以打开帮助说明的程序，请用浏览器打开：\n") + page);
    });
}

void Station::openPlayLog()
{
    const QString file = folder_.file(DataFolder::kPlayLog);
    // As with help, the fallback names the file when no editor opens it.
    platform_.system.openInEditor(file, [this, file] {
        platform_.dialogs.message(kMessageTitle, QStringLiteral("没有可以打开消息记录的程序，文件在：\n") + file);
    });
}

void Station::showSpeechWindow() { windows_.setVisible(SpeechScheduler::kWindow, true); }

void Station::openFromTray()
{
    // The TTSmainForm option decides whether the speech window or the main window opens.
    if (options_.isOn(QStringLiteral("TTSmainForm")))
        showSpeechWindow();
    else
        windows_.setVisible(WindowStates::kMain, true);
}

TrayAction Station::trayClicked(TrayButton button)
{
    TrayContext context;
    context.mainVisible = windows_.isVisible(WindowStates::kMain);
    context.dialogOpen = dialogFlag_.isOpen();
    context.speechFirst = options_.isOn(QStringLiteral("TTSmainForm"));
    context.speechVisible = windows_.isVisible(SpeechScheduler::kWindow);
    context.passwordStored = utility_.password.required();
    // The policy decides from the gathered context. Only AskPassword, ShowSpeech and ShowMain are
    // carried out here. ShowMenu and None are left to the caller through the return value; for
    // example, a right click with no box open returns ShowMenu and does nothing here.
    TrayAction action = trayClick(button, context);
    if (action == TrayAction::AskPassword)
        utility_.password.guard();
    if (action == TrayAction::ShowSpeech)
        showSpeechWindow();
    if (action == TrayAction::ShowMain)
        windows_.setVisible(WindowStates::kMain, true);
    return action;
}

} // namespace tov
