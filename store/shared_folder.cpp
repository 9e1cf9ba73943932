/*
 * Keeps one process-wide state under a mutex: the shared folder's root, and how many
 * TidyUpInMemory objects are alive. SharedFolder sets the root only when the folder holds the sync
 * marker. Its destructor puts back the root it found, so nested scopes unwind in reverse order.
 * keptAsTidyUp reads both values under the lock and only while a tidy-up is counted and the path
 * lies below the root does it send the bytes to keepOverDisk.
 */
#include "store/shared_folder.h"

#include "store/memory_writes.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace tov {
namespace {

struct Sharing {
    QMutex mutex;
    QString root; // absolute and clean; empty while no shared folder is set
    int tidyUps = 0;
};

Sharing& sharing()
{
    static Sharing s;
    return s;
}

QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

SharedFolder::SharedFolder(const QString& root) : shared_(isShared(root))
{
    QMutexLocker lock(&sharing().mutex);
    previous_ = sharing().root;
    if (shared_)
        sharing().root = cleanAbsolute(root);
}

SharedFolder::~SharedFolder()
{
    QMutexLocker lock(&sharing().mutex);
    sharing().root = previous_;
}

bool SharedFolder::isShared(const QString& root) { return QFileInfo::exists(QDir(root).filePath(kSyncMarker)); }

TidyUpInMemory::TidyUpInMemory()
{
    QMutexLocker lock(&sharing().mutex);
    ++sharing().tidyUps;
}

TidyUpInMemory::~TidyUpInMemory()
{
    QMutexLocker lock(&sharing().mutex);
    --sharing().tidyUps;
}

void keepInForce(const QString& path, const QByteArray& bytes) { detail::keepOverDisk(path, bytes); }

namespace detail {

bool keptAsTidyUp(const QString& path, const QByteArray& bytes)
{
    {
        QMutexLocker lock(&sharing().mutex);
        // The root itself does not match: with root "/data", "/data/x" counts, while "/data" and
        // "/database/x" do not.
        if (sharing().tidyUps == 0 || sharing().root.isEmpty()
            || !cleanAbsolute(path).startsWith(sharing().root + QLatin1Char('/')))
            return false;
    }
    keepOverDisk(path, bytes);
    return true;
}

} // namespace detail
} // namespace tov
