#pragma once

#include <QFileSystemWatcher>
#include <QObject>

namespace tov::platform {

// While TZ is unset, the C library looks at /etc/localtime again on every conversion to local
// time: a stat() call each time, several a second on an idle station. Naming the zone file in
// TZ makes the library read it once; LocalZoneWatch makes it read the file again when the zone
// or its rules change, so the station still follows a new zone at once.
inline const QString kSystemZoneFile = QStringLiteral("/etc/localtime");

// Names the zone file in TZ when TZ is unset and the file exists; returns whether it did. Call
// it first in main: adding a variable to the environment is not safe while other threads run.
bool pinLocalZone(const QString& zoneFile = kSystemZoneFile);

// Reads the pinned zone file again whenever it, or the link that names it, changes.
class LocalZoneWatch : public QObject {
public:
    explicit LocalZoneWatch(const QString& zoneFile = kSystemZoneFile, QObject* parent = nullptr);

private:
    void reload();

    QString zoneFile_;
    QFileSystemWatcher watcher_;
};

} // namespace tov::platform
