#include "platform/linux_local_zone.h"

#include <QFile>
#include <QFileInfo>

#include <ctime>

namespace tov::platform {
namespace {

// The colon asks for the file as it is; for /etc/localtime, Qt reads this value as the
// system's own zone.
QByteArray pinned(const QString& zoneFile) { return ':' + QFile::encodeName(zoneFile); }

// The same file spelt differently: the library reads a zone again only when TZ changes.
QByteArray respelt(const QString& zoneFile)
{
    const QFileInfo file(zoneFile);
    return QFile::encodeName(file.path() + QStringLiteral("/./") + file.fileName());
}

} // namespace

bool pinLocalZone(const QString& zoneFile)
{
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(zoneFile))
        return false;
    qputenv("TZ", pinned(zoneFile));
    tzset();
    return true;
}

LocalZoneWatch::LocalZoneWatch(const QString& zoneFile, QObject* parent) : QObject(parent), zoneFile_(zoneFile)
{
    // A new zone replaces the link in its folder; new rules replace or rewrite the file.
    watcher_.addPaths({zoneFile_, QFileInfo(zoneFile_).path()});
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LocalZoneWatch::reload);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &LocalZoneWatch::reload);
}

void LocalZoneWatch::reload()
{
    qputenv("TZ", respelt(zoneFile_));
    tzset();
    qputenv("TZ", pinned(zoneFile_));
    tzset();
    // A replaced file drops out of the watch.
    if (!watcher_.files().contains(zoneFile_) && QFileInfo::exists(zoneFile_))
        watcher_.addPath(zoneFile_);
}

} // namespace tov::platform
