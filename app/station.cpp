#include "app/station.h"

#include "app/built_in_files.h"
#include "app/program_info.h"

namespace tov {

Station::Station(platform::Platform& platform, DataFolder folder, bool notificationArea)
    : platform_(platform), folder_(std::move(folder)), notificationArea_(notificationArea),
      windows_(platform.trace), splash_(platform.clock, windows_),
      log_(folder_.file(DataFolder::kPlayLog), platform.clock, platform.trace),
      autoStart_(platform.system, platform.dialogs, log_),
      options_(folder_.file(DataFolder::kControl), folder_.file(DataFolder::kTimerSet), platform.trace,
               platform.dialogs, log_, autoStart_)
{
    connect(&options_, &MainOptions::flagChanged, this, [this](const QString& key, bool on) {
        if (key == QLatin1String("LogTips"))
            log_.setPopUp(on);
    });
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
    chimeTonePending_ = true;
    log_.load();
    restoreBuiltInFiles(folder_);
    options_.getSelectControl();
    // Without a notification area a hidden station could never be reached again.
    windows_.setVisible(WindowStates::kMain, !notificationArea_);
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
    TrayAction action = trayClick(button, context);
    // Until the station has a speech window the main window answers for it.
    if (action == TrayAction::ShowSpeech)
        action = TrayAction::ShowMain;
    if (action == TrayAction::ShowMain)
        windows_.setVisible(WindowStates::kMain, true);
    return action;
}

} // namespace tov
