#include "store/atomic_save.h"

#include "store/memory_writes.h"
#include "store/write_confinement.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tov::detail {
namespace {

// The rename lives in the folder: sync it too, or a power cut may undo the save.
void syncFolderOf(const QString& path)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#else
    Q_UNUSED(path);
#endif
}

} // namespace

// QSaveFile writes a temporary file in the same folder, syncs its data in commit() and
// renames it over the old file.
bool saveAtomically(const QString& path, const QByteArray& bytes)
{
    if (keepInMemory(path, bytes))
        return true;
    if (leadsOutOfFolder(path)) {
        holdBack(path, bytes);
        return true;
    }
    // QSaveFile writes through a link to its target: one that stays in the folder.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    syncFolderOf(path);
    return true;
}

} // namespace tov::detail
