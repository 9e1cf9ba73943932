#include "store/atomic_save.h"

#include "store/folder_sync.h"
#include "store/memory_writes.h"
#include "store/shared_folder.h"
#include "store/write_confinement.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tov::detail {

// QSaveFile writes a temporary file in the same folder, syncs its data in commit() and
// renames it over the old file.
bool saveAtomically(const QString& path, const QByteArray& bytes)
{
    if (keepInMemory(path, bytes) || keptAsTidyUp(path, bytes))
        return true;
    if (leadsOutOfFolder(path)) {
        holdBack(path, bytes);
        return true;
    }
    // QSaveFile writes through a link to its target: one that stays in the folder.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    flushFolder(QFileInfo(path).absolutePath());
    dropOverDisk(path);
    return true;
}

} // namespace tov::detail
