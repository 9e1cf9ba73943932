/*
 * Puts the station's icon in the system tray, with a pop-up menu of the station's views and
 * windows. Every click on the icon goes to the station, and the station decides the result: either
 * the menu pops up at the cursor, or a minimized main window is restored. The menu is built once,
 * in the constructor.
 */
#include "app/ui/tray_icon.h"

#include "app/station.h"
#include "app/ui/station_icon.h"
#include "display/ui/view_menu.h"
#include "station/program_info.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace tov {

// The icon's parent is this object and the menu's parent is the main window, so Qt deletes both
// with their parents.
TrayIcon::TrayIcon(Station& station, QWidget& mainWindow)
    : station_(station), mainWindow_(mainWindow), icon_(new QSystemTrayIcon(stationIcon(), this)),
      menu_(new QMenu(&mainWindow))
{
    icon_->setToolTip(trayTooltip());
    buildMenu();
    // Only a left click (Trigger) or a right click (Context) reaches the station; double and
    // middle clicks are ignored.
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            onClicked(false);
        else if (reason == QSystemTrayIcon::Context)
            onClicked(true);
    });
    icon_->show();
}

// Hides the icon explicitly so that it leaves the tray when this object goes.
TrayIcon::~TrayIcon() { icon_->hide(); }

void TrayIcon::buildMenu()
{
    addViewItems(*menu_, station_.displayParts().views);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("播音任务"), &station_, &Station::showSpeechWindow);
    menu_->addAction(QStringLiteral("主控制台"), this,
                     [this] { station_.windows().setVisible(WindowStates::kMain, true); });
    menu_->addAction(QStringLiteral("字幕任务"), this, [this] { station_.subtitles().showWindow(); });
    menu_->addAction(QStringLiteral("媒体广告"), this,
                     [this] { station_.windows().setVisible(AdvertisingStore::kWindow, true); })
        ->setObjectName(QStringLiteral("mnuDvts"));
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("退出软件"), this, [this] { station_.requestExit(); });
    menu_->addSeparator();
}

void TrayIcon::onClicked(bool rightButton)
{
    // A ShowMain answer restores only a minimized main window; a window already shown is left as
    // it is.
    const TrayAction action = station_.trayClicked(rightButton ? TrayButton::Right : TrayButton::Left);
    if (action == TrayAction::ShowMenu)
        menu_->popup(QCursor::pos());
    else if (action == TrayAction::ShowMain && mainWindow_.isMinimized())
        mainWindow_.showNormal();
}

} // namespace tov
