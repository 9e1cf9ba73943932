/*
 * Replaces a file so that a power cut leaves either the old content or the new. The bytes go to
 * path + ".new", which is flushed and renamed over path. The containing folder is then flushed so
 * that the rename itself is on disk.
 */
#include "utility/durable_file.h"

#include "store/folder_sync.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace tov {
namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool writeDurably(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    ::unlink(temporary.constData()); // left by a crash, or a link put there
    // O_EXCL makes open fail rather than write through anything that reappeared at the temporary
    // name after the unlink.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Flushes the folder that holds path: "data/a.ini" flushes "data", and "a.ini" (no slash, -1)
    // flushes ".".
    return flushFolder(slash > 0 ? path.left(slash) : QStringLiteral("."));
}

} // namespace tov
