#include "app/station.h"

#include "app/built_in_files.h"
#include "station/audio_channel.h"
#include "station/program_info.h"
#include "store/memory_writes.h"
#include "utility/restore_swap.h"

namespace tov {

Station::Station(platform::Platform& platform, DataFolder folder, bool notificationArea)
    : platform_(platform), folder_(std::move(folder)), notificationArea_(notificationArea),
      windows_(platform.trace), splash_(platform.clock, windows_),
      log_(folder_.file(DataFolder::kPlayLog), platform.clock, platform.trace),
      autoStart_(platform.system, platform.dialogs, log_),
      options_(folder_.file(DataFolder::kControl), folder_.file(DataFolder::kTimerSet), platform.trace,
               platform.dialogs, log_, autoStart_),
      status_(platform.trace),
      mainPlayer_(platform.players.createPlayer(kMainPlayer, this)),
      queue_({*mainPlayer_, kMainPlayer, platform.clock, platform.trace, log_, running_}),
      queueCommands_({.queue = queue_,
                      .player = *mainPlayer_,
                      .task = running_,
                      .display = display_.display,
                      .answers = {.ask = [this](const QString& title, const QString& text) { return ask(title, text); },
                                  .chooseFiles = [this](const QString& title, const QString& filter) {
                                      return chooseMediaFiles(title, filter);
                                  }}}),
      mainVolume_({*mainPlayer_, kMainPlayer, platform.clock, platform.trace, timeOfDayVolume_}),
      advertising_({platform, folder_, options_, queue_, mainVolume_, *mainPlayer_, status_, windows_, display_.display,
                    speech_, running_, schedule_,
                    [this](const QString& title, const QString& text) { return ask(title, text); },
                    dialogFlag_}),
      timeOfDayVolume_({platform.clock, platform.dialogs, options_, speech_, folder_.file(DataFolder::kControl)}),
      speech_({platform, folder_, log_, options_, mainVolume_, *mainPlayer_, status_, windows_, queue_, schedule_}),
      display_({platform, folder_, log_, options_, windows_, *mainPlayer_, queue_, running_, status_}),
      subtitles_({platform, folder_, options_, windows_, [this] { return display_.geometry.rect().width(); }}),
      schedule_({platform, folder_, log_, options_, splash_, status_, running_, windows_, queue_, mainVolume_,
                 *mainPlayer_, display_.display, advertising_, speech_, timeOfDayVolume_,
                 [this](const QString& title, const QString& text) { return ask(title, text); },
                 [this] { return dialogFlag_.isOpen(); }, [this] { return display_.geometry.stored().size(); }}),
      utility_({platform, folder_, log_, options_, windows_,
                [this](const QString& title, const QString& text) { return ask(title, text); }}),
      history_({.platform = platform,
                .folder = folder_,
                .log = log_,
                .running = running_,
                .queue = queue_,
                .mainPlayer = *mainPlayer_,
                .backgroundPlayer = speech_.output.backgroundPlayer()})
{
    connectParts();
}

// Where one part listens to another, and the station state to its parts.
void Station::connectParts()
{
    connect(&display_.playback, &PlaybackLogic::itemEnded, &speech_.scheduler, &SpeechScheduler::itemEnded);
    connect(&schedule_.clockTick, &ClockTick::overlayClockDue, &display_.overlay, &OverlayState::showTime);
    timeOfDayVolume_.setMainVolume(mainVolume_);
    connect(&display_.playback, &PlaybackLogic::itemStarted, &schedule_.clockTick.progress(),
            &ProgressDisplay::itemStarted);
    splash_.setDelayRunning([this] { return schedule_.startDelayRunning(); });
    const auto showCaption = [this](const QString& caption) { status_.set(StatusLine::kCaption, caption); };
    connect(&queue_, &PlayQueue::taskCaptionRequested, this, showCaption);
    connect(&queueCommands_, &PlayQueueCommands::taskCaptionRequested, this, showCaption);
    connect(mainPlayer_, &platform::MediaPlayer::playStateChanged, this, [this](int state) {
        platform_.trace.record(QStringLiteral("state"), {{"player", kMainPlayer}, {"state", state}});
    });
    connect(&subtitles_.scheduler, &SubtitleScheduler::logoAndClockHiddenChanged, &display_.overlay,
            &OverlayState::giveWayToSubtitle);
    connectAdvertising();
    connect(&options_, &MainOptions::flagChanged, this, [this](const QString& key, bool on) {
        if (key == QLatin1String("LogTips"))
            log_.setPopUp(on);
    });
    connect(&options_, &MainOptions::audioDeviceChanged, this,
            [this](const QString& name) { platform_.players.setAudioDevice(name); });
    connect(&options_, &MainOptions::flagStored, this, [this](const QString& key, bool on) {
        if (key == NetworkTime::kOption)
            utility_.netTime.optionChanged(on);
    });
    connect(&schedule_.clockTick, &ClockTick::newDay, &utility_.netTime, &NetworkTime::newDay);
    connect(&utility_.password, &AdminPassword::accepted, this, &Station::openFromTray);
    connect(&utility_.backup, &BackupRestore::restored, this, &Station::quitRequested);
}

// The slideshow shows in the playback window, whose content check starts and stops it.
void Station::connectAdvertising()
{
    PlaybackDisplay::Hooks& hooks = display_.display.hooks();
    hooks.hasPictures = [this] { return !advertising_.store.settings().pictures.isEmpty(); };
    hooks.startSlideshow = [this] { advertising_.slideshow.resumeSwitching(); };
    hooks.stopSlideshow = [this] { advertising_.slideshow.stop(); };
    connect(&advertising_.slideshow, &Slideshow::pictureShown, &display_.window, &PlaybackWindowState::setPicturePath);
    connect(&advertising_.playback, &AdvertisingPlayback::pictureAreaWanted, &display_.window,
            &PlaybackWindowState::setPictureAreaVisible);
    connect(&schedule_.idleWatcher, &IdleWatcher::inputIdle, &advertising_.playback,
            &AdvertisingPlayback::returnFromScreenSaver);
}

void Station::start()
{
    splash_.start([this] { loadMain(); });
}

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
    platform_.system.listenForActivation([this] { comeForward(); });
    return true;
}

// A later copy knocked: the station comes forward as the notification icon would bring it,
// through the password when every window is hidden.
void Station::comeForward()
{
    if (trayClicked(TrayButton::Left) == TrayAction::None && windows_.isVisible(WindowStates::kMain))
        emit activationRequested();
}

void Station::loadMain()
{
    // A second copy leaves before it touches anything the first one owns.
    if (!claimRunningCopy()) {
        emit quitRequested();
        return;
    }
    autoStart_.migrateOldEntry();
    // Before any data file is read: a restore cut off by a crash left a mix of two folders.
    const QString unfinishedRestore =
        writesKeptInMemory() ? QString() : recoverUnfinishedRestore(RestoreFolders(folder_.root()));

    schedule_.clockTick.start();
    schedule_.idleWatcher.start();
    log_.load();
    if (!unfinishedRestore.isEmpty())
        log_.append(log_.stamped(unfinishedRestore));
    restoreBuiltInFiles(folder_);
    options_.load();
    history_.load();
    utility_.netTime.startUp();
    speech_.windowLoaded();
    advertising_.load();
    mainPlayer_->setBalance(balanceOfChannel(options_.channel()));
    timeOfDayVolume_.load();
    speech_.backgroundMusic.load();
    display_.load();
    subtitles_.windowLoaded();
    schedule_.scheduler.startSchedulerTick();
    schedule_.rules.loadStopDates();
    schedule_.songs.load(false);
    // Without a notification area a hidden station could never be reached again.
    windows_.setVisible(WindowStates::kMain, !notificationArea_);
    display_.views.setViewState(ViewStates::Locked);
    schedule_.workingDay.applyToday();
    emit mainLoaded();
}

bool Station::ask(const QString& title, const QString& text)
{
    return dialogFlag_.whileOpen([&] { return platform_.dialogs.ask(title, text); });
}

QStringList Station::chooseMediaFiles(const QString& title, const QString& filter)
{
    return dialogFlag_.whileOpen([&] { return platform_.dialogs.openFiles(title, filter, QString()); });
}

void Station::requestExit()
{
    windows_.setVisible(WindowStates::kMain, true);
    if (ask(QStringLiteral("退出提示"), QStringLiteral("确定退出软件吗")))
        emit quitRequested();
}

void Station::openHelp(const QString& programFolder)
{
    const QString page = programFolder + QLatin1Char('/') + kHelpFile;
    platform_.system.openDocument(page, [this, page] {
        platform_.dialogs.message(kMessageTitle, QStringLiteral("没有可以打开帮助说明的程序，请用浏览器打开：\n") + page);
    });
}

void Station::openPlayLog()
{
    const QString file = folder_.file(DataFolder::kPlayLog);
    platform_.system.openInEditor(file, [this, file] {
        platform_.dialogs.message(kMessageTitle, QStringLiteral("没有可以打开消息记录的程序，文件在：\n") + file);
    });
}

void Station::showSpeechWindow() { windows_.setVisible(SpeechScheduler::kWindow, true); }

void Station::openFromTray()
{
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
