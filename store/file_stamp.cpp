/*
 * Reads a file's stamp straight from disk: on Unix through stat, with device, inode and nanosecond
 * time; elsewhere through QFileInfo, with zero device and inode.
 */
#include "store/file_stamp.h"

#ifdef Q_OS_UNIX
#include <QFile>

#include <sys/stat.h>
#else
#include <QDateTime>
#include <QFileInfo>
#endif

namespace tov {

FileStamp diskStampOf(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st;
    // Any stat failure, not only a missing file, gives the default stamp with exists false.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, 0, 0, info.size(), info.lastModified().toMSecsSinceEpoch() * 1'000'000};
#endif
}

} // namespace tov
