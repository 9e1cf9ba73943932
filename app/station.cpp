#include "app/station.h"

#include "app/built_in_files.h"
#include "app/program_info.h"
#include "display/audio_channel.h"

namespace tov {

Station::Station(platform::Platform& platform, DataFolder folder, bool notificationArea)
    : platform_(platform), folder_(std::move(folder)), notificationArea_(notificationArea),
      windows_(platform.trace), splash_(platform.clock, windows_),
      log_(folder_.file(DataFolder::kPlayLog), platform.clock, platform.trace),
      autoStart_(platform.system, platform.dialogs, log_),
      options_(folder_.file(DataFolder::kControl), folder_.file(DataFolder::kTimerSet), platform.trace,
               platform.dialogs, log_, autoStart_),
      status_(platform.trace), seams_(windows_),
      shutdown_(platform.system, platform.trace,
                [this](const QString& title, const QString& text) { return ask(title, text); }),
      timeOfDayVolume_({platform.clock, platform.dialogs, options_, speech_, folder_.file(DataFolder::kControl)}),
      mainPlayer_(platform.players.createPlayer(kMainPlayer, this)),
      queue_({*mainPlayer_, kMainPlayer, platform.clock, platform.trace, log_, running_, display_},
             {[this](const QString& title, const QString& text) { return ask(title, text); },
              [this](const QString& title, const QString& filter) { return chooseMediaFiles(title, filter); }}),
      mainVolume_({*mainPlayer_, kMainPlayer, platform.clock, platform.trace, timeOfDayVolume_}),
      speech_({platform, folder_, log_, options_, mainVolume_, *mainPlayer_, status_, windows_, queue_,
               [this] { return scheduler_.ticking(); }, [this] { return rules_.advertisingDelayRunning(); }}),
      playbackWindow_(windows_),
      playback_(*mainPlayer_, queue_, platform.clock, log_, folder_,
                [this] { return status_.text(StatusLine::kCaption); }),
      display_(playbackWindow_, playback_, queue_, options_),
      pointer_({display_, playbackWindow_, windows_, options_, platform.system, *mainPlayer_,
                [this] { return geometry_.rect().height(); }}),
      taskFiles_(folder_, log_),
      songs_(folder_, [this](const QTime& t) { return rules_.isWorkingTime(t); }, platform.clock, platform.dialogs, log_),
      rules_(folder_.file(CalendarRules::kFileName),
             {platform.clock, platform.dialogs, [this](const QString& title, const QString& text) { return ask(title, text); },
              [this] { return dialogOpen_; }, options_, splash_, status_, running_, queue_, mainVolume_, *mainPlayer_,
              songs_, display_, seams_, speech_, shutdown_}),
      scheduler_({platform.clock, songs_, taskFiles_, rules_, queue_, mainVolume_, *mainPlayer_, running_, status_,
                  options_, display_, seams_, speech_, timeOfDayVolume_}),
      clockTick_({platform.clock, platform.system, platform.trace, options_, rules_, songs_, scheduler_, *mainPlayer_,
                  display_, speech_, shutdown_}),
      idleWatcher_({platform.clock, platform.system, options_, windows_, [this] { return geometry_.stored().size(); }}),
      backgroundMusic_(folder_.file(BackgroundMusicList::kFileName)),
      geometry_(folder_.file(DataFolder::kControl)),
      views_(geometry_, display_, windows_, platform.dialogs, platform.trace),
      upMoveEstimate_([this] { return geometry_.rect().height(); }),
      upMove_(platform.clock, platform.trace, running_, upMoveEstimate_),
      overlay_(options_, platform.dialogs, platform.trace, windows_, folder_.file(DataFolder::kControl),
               [this] { return geometry_.rect().size(); })
{
    rules_.setScheduler(scheduler_);
    connect(&playback_, &PlaybackLogic::itemEnded, &speech_.scheduler, &SpeechScheduler::itemEnded);
    connect(&clockTick_, &ClockTick::clockTextChanged, &overlay_, &OverlayState::setClockText);
    wirePlaybackWindow();
    timeOfDayVolume_.setMainVolume(mainVolume_);
    connect(&playback_, &PlaybackLogic::itemStarted, &clockTick_.progress(), &ProgressDisplay::itemStarted);
    splash_.setDelayRunning([this] { return rules_.advertisingDelayRunning(); });
    connect(&queue_, &PlayQueue::taskCaptionRequested, this,
            [this](const QString& caption) { status_.set(StatusLine::kCaption, caption); });
    connect(&songs_, &SongStore::loaded, &scheduler_, &MediaScheduler::resetNextSearch);
    connect(mainPlayer_, &platform::MediaPlayer::playStateChanged, this, [this](int state) {
        platform_.trace.record(QStringLiteral("state"), {{"player", kMainPlayer}, {"state", state}});
    });
    connect(&options_, &MainOptions::flagChanged, this, [this](const QString& key, bool on) {
        if (key == QLatin1String("LogTips"))
            log_.setPopUp(on);
    });
}

// The playback window meets the view states, the geometry and the up-moving text.
void Station::wirePlaybackWindow()
{
    PlaybackDisplay::Hooks& hooks = display_.hooks();
    hooks.upMoveTextQuiet = [this] { return upMove_.textLength() < 2 && !upMove_.isShown(); };
    hooks.setUpMoveText = [this](const QString& taskFile) { upMove_.setUpMoveText(taskFile); };
    hooks.restoreDefaultView = [this] { views_.chooseViewState(ViewStates::Original); };
    hooks.lockView = [this] { views_.setViewState(ViewStates::Locked); };
    hooks.recordHandMove = [this](const QPoint& topLeft) { geometry_.recordHandMove(topLeft); };
    playback_.insertion().setUpMoveTextShown([this] { return upMove_.isShown(); });
    connect(&playback_.insertion(), &InsertedVideo::insertStateChanged, &playbackWindow_,
            &PlaybackWindowState::setInsertState);
    connect(&playback_, &PlaybackLogic::itemStarted, &display_, &PlaybackDisplay::contentCheck);
    connect(&views_, &ViewStates::placementRequested, &playbackWindow_, &PlaybackWindowState::setRect);
    connect(&views_, &ViewStates::stateChanged, &playbackWindow_,
            [this] { playbackWindow_.setLocked(views_.chkLockViewer()); });
    playbackWindow_.setLocked(views_.chkLockViewer());
    upMove_.setHooks({[this] { return playbackWindow_.isVisible(); },
                      [this](bool isVisual) { display_.autoHide(isVisual); },
                      [this] { display_.contentCheck(); },
                      [this] { return playbackWindow_.playerAreaVisible(); },
                      [this] { display_.setPlayerAreaVisible(false); },
                      [this] { return queue_.count() == 0; }});
}

void Station::start()
{
    splash_.start([this] { loadMain(); });
}

bool Station::claimRunningCopy()
{
    if (platform_.system.anotherCopyRunning()) {
        platform_.dialogs.message(kMessageTitle, QStringLiteral("程序已经运行！"));
        platform_.system.activateRunningCopy();
        return false;
    }
    platform_.system.listenForActivation([this] {
        windows_.setVisible(WindowStates::kMain, true);
        emit activationRequested();
    });
    return true;
}

void Station::loadMain()
{
    // A second copy leaves before it touches anything the first one owns.
    if (!claimRunningCopy()) {
        splash_.hide();
        emit quitRequested();
        return;
    }
    autoStart_.migrateOldEntry();

    optionsLoading_ = true;
    dialogOpen_ = false;
    clockTick_.start();
    idleWatcher_.start();
    log_.load();
    restoreBuiltInFiles(folder_);
    options_.getSelectControl();
    speech_.windowLoaded();
    mainPlayer_->setBalance(balanceOfChannel(options_.channel()));
    timeOfDayVolume_.load();
    backgroundMusic_.load();
    geometry_.load();
    playbackWindow_.setRect(geometry_.stored());
    scheduler_.startSchedulerTick();
    rules_.iniNODateGet();
    songs_.IntiLoad(false);
    // Without a notification area a hidden station could never be reached again.
    windows_.setVisible(WindowStates::kMain, !notificationArea_);
    views_.setViewState(ViewStates::Locked);
    rules_.noPlayTime();
    optionsLoading_ = false;
    emit mainLoaded();
}

bool Station::ask(const QString& title, const QString& text)
{
    const bool wasOpen = dialogOpen_;
    dialogOpen_ = true;
    const bool yes = platform_.dialogs.ask(title, text);
    dialogOpen_ = wasOpen;
    return yes;
}

QStringList Station::chooseMediaFiles(const QString& title, const QString& filter)
{
    const bool wasOpen = dialogOpen_;
    dialogOpen_ = true;
    const QStringList files = platform_.dialogs.openFiles(title, filter, QString());
    dialogOpen_ = wasOpen;
    return files;
}

void Station::requestExit()
{
    windows_.setVisible(WindowStates::kMain, true);
    if (ask(QStringLiteral("退出提示"), QStringLiteral("确定退出软件吗")))
        emit quitRequested();
}

void Station::openHelp(const QString& programFolder)
{
    platform_.system.openDocument(programFolder + QLatin1Char('/') + kHelpFile);
}

TrayAction Station::trayClicked(TrayButton button)
{
    TrayContext context;
    context.mainVisible = windows_.isVisible(WindowStates::kMain);
    context.dialogOpen = dialogOpen_;
    context.speechFirst = options_.isOn(QStringLiteral("TTSmainForm"));
    context.speechVisible = windows_.isVisible(SpeechScheduler::kWindow);
    TrayAction action = trayClick(button, context);
    if (action == TrayAction::ShowSpeech)
        windows_.setVisible(SpeechScheduler::kWindow, true);
    if (action == TrayAction::ShowMain)
        windows_.setVisible(WindowStates::kMain, true);
    return action;
}

} // namespace tov
