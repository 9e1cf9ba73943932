/*
 * Opens the folder itself read-only and fsyncs it; false when it cannot be opened or the flush
 * fails.
 */
#include "store/folder_sync.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace tov {

bool flushFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

} // namespace tov
