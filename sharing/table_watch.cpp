/*
 * Watches a folder's *.ini files and reports those that a sync tool replaced or removed, once they
 * have stayed unchanged. Folder notices and both timers all lead to look, which compares each
 * file's disk stamp with the known one and keeps a changed file pending until that stamp has held
 * for kStillMs. A settled file is then read: a readable table becomes the last good copy and its
 * name goes out in replaced, otherwise the last good copy is kept over it and the log says so.
 * start must run first to record the known stamps.
 */
#include "sharing/table_watch.h"

#include "platform/clock.h"
#include "platform/timer.h"
#include "station/message_log.h"
#include "store/regular_file.h"
#include "store/shared_folder.h"
#include "store/text_encoding.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace tov {
namespace {

// A table is text with at least one section; an empty file is an empty table.
bool isTable(const FileRead& read)
{
    // A missing file passes, so a removal is reported like any replacement.
    if (read.status == FileRead::Missing)
        return true;
    if (read.status != FileRead::Read || !isText(read.bytes))
        return false;
    const QString text = decodeStationText(read.bytes);
    static const QRegularExpression section(QStringLiteral("^\\s*\\[[^\\]\\r\\n]*\\]"),
                                            QRegularExpression::MultilineOption);
    return text.trimmed().isEmpty() || section.match(text).hasMatch();
}

} // namespace

TableWatch::TableWatch(QString folder, platform::Clock& clock, MessageLog& log, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), clock_(clock), log_(log),
      lookTimer_(clock.createTimer(QStringLiteral("tmrSyncLook"), kLookIntervalMs, this)),
      stillTimer_(clock.createSingleShot(QStringLiteral("tmrSyncStill"), kStillMs, this))
{
    connect(lookTimer_, &platform::Timer::timeout, this, &TableWatch::look);
    connect(stillTimer_, &platform::Timer::timeout, this, &TableWatch::look);
    connect(&notices_, &QFileSystemWatcher::directoryChanged, this, &TableWatch::look);
}

bool TableWatch::isSyncTemporary(const QString& name)
{
    return name.endsWith(QLatin1String(".tmp"))
        && (name.startsWith(QLatin1String(".syncthing.")) || name.startsWith(QLatin1String("~syncthing~")));
}

QStringList TableWatch::tableNames() const
{
    QStringList names;
    for (const QString& name : QDir(folder_).entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden))
        if (!isSyncTemporary(name))
            names << name;
    return names;
}

void TableWatch::start()
{
    for (const QString& name : tableNames()) {
        const QString path = QDir(folder_).filePath(name);
        known_.insert(name, diskStampOf(path));
        const FileRead read = readRegularFile(path);
        if (isTable(read))
            lastGood_.insert(name, read.bytes);
    }
    notices_.addPath(folder_);
    lookTimer_->start();
}

void TableWatch::look()
{
    const qint64 now = clock_.msecsSinceEpoch();
    QStringList names = tableNames();
    for (auto it = known_.cbegin(); it != known_.cend(); ++it)
        if (!names.contains(it.key()))
            names << it.key(); // removed since
    QStringList settled;
    for (const QString& name : names) {
        const FileStamp stamp = diskStampOf(QDir(folder_).filePath(name));
        if (known_.value(name) == stamp) {
            pending_.remove(name); // back as it was
            continue;
        }
        auto found = pending_.find(name);
        // A first sighting or a stamp that moved again restarts the wait from now.
        if (found == pending_.end() || !(found->stamp == stamp)) {
            pending_.insert(name, {stamp, now});
            continue;
        }
        // A change first seen at 0 ms and seen unchanged at 1000 ms still waits; lookWhenStill
        // then asks for a look 1100 ms later, at 2100 ms, when it settles.
        if (now - found->sinceMs < kStillMs)
            continue;
        pending_.erase(found);
        // The stamp becomes known before the read, so a file that acceptSettled rejects is not
        // read again until its stamp changes.
        known_.insert(name, stamp);
        if (!stamp.exists)
            known_.remove(name);
        if (acceptSettled(name))
            settled << name;
    }
    lookWhenStill(now);
    if (!settled.isEmpty())
        emit replaced(settled);
}

void TableWatch::lookWhenStill(qint64 now)
{
    if (pending_.isEmpty())
        return;
    qint64 firstStill = std::numeric_limits<qint64>::max();
    for (const Pending& p : std::as_const(pending_))
        firstStill = std::min(firstStill, p.sinceMs + kStillMs);
    // Aims at the earliest pending deadline plus the margin; a deadline already past gives just
    // the margin.
    stillTimer_->start(int(std::max<qint64>(firstStill - now, 0)) + kLookMarginMs);
}

bool TableWatch::acceptSettled(const QString& name)
{
    const QString path = QDir(folder_).filePath(name);
    const FileRead read = readRegularFile(path);
    if (isTable(read)) {
        lastGood_.insert(name, read.bytes);
        return true;
    }
    const auto good = lastGood_.constFind(name);
    if (good != lastGood_.cend())
        keepInForce(path, *good);
    log_.append(log_.stamped(QStringLiteral("同步来的“%1”不是可读的表，仍按原来的执行").arg(name)));
    return false;
}

} // namespace tov
