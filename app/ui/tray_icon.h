#pragma once

#include <QObject>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace tov {

class Station;

// The notification icon and its pop-up menu; the station's way back in while it is hidden.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(Station& station, QWidget& mainWindow);
    ~TrayIcon() override;

private:
    void buildMenu();
    void onClicked(bool rightButton);

    Station& station_;
    QWidget& mainWindow_;
    QSystemTrayIcon* icon_;
    QMenu* menu_;
};

} // namespace tov
