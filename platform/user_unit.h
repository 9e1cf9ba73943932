#pragma once

#include <QString>
#include <QStringList>

namespace tov::platform {

// The station's systemd user unit (tovplayer.service), when a package installed one: it starts
// the station with the graphical session and restarts it when the watchdog fires.
struct UserUnitPlaces {
    // Where systemd looks for user units, in its own order.
    static QStringList defaultUnitFolders();
    // Where the enablement links lie: the user's own first, then the ones for every user.
    static QStringList defaultConfigFolders();

    QStringList unitFolders = defaultUnitFolders();
    QStringList configFolders = defaultConfigFolders();
    QString systemctl = QStringLiteral("systemctl");
};

class UserUnit {
public:
    static inline const QString kName = QStringLiteral("tovplayer.service");

    explicit UserUnit(UserUnitPlaces places) : places_(std::move(places)) {}

    // The program the installed unit starts; "" when no unit is installed.
    QString program() const;
    // Whether the graphical session starts the unit, for this user or for every user.
    bool enabled() const;
    // Through systemctl, as an operator would; true when the unit ends up as asked.
    bool setEnabled(bool on);

private:
    QString unitFile() const;

    UserUnitPlaces places_;
};

} // namespace tov::platform
