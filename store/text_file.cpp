/*
 * Reads station text files through the shared decoder and writes them as GB18030 through
 * saveAtomically. An append first offers its bytes to the in-memory layer and to the write
 * confinement, and reaches the disk only when neither takes them.
 */
#include "store/text_file.h"

#include "store/atomic_save.h"
#include "store/gb18030.h"
#include "store/memory_writes.h"
#include "store/regular_file.h"
#include "store/text_encoding.h"
#include "store/write_confinement.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace tov {

QString readGb18030Text(const QString& path, qint64 maxBytes)
{
    return decodeStationText(readRegularFile(path, maxBytes).bytes);
}

bool writeGb18030Text(const QString& path, const QString& text)
{
    return detail::saveAtomically(path, gb18030::encode(text));
}

bool writeWholeFile(const QString& path, const QByteArray& bytes) { return detail::saveAtomically(path, bytes); }


bool appendGb18030Text(const QString& path, const QString& text)
{
    const QByteArray bytes = gb18030::encode(text);
    const auto onDisk = [&path] { return readRegularFile(path).bytes; };
    // The disk content goes in as a lambda, so it is read only if needed.
    if (detail::appendInMemory(path, bytes, onDisk))
        return true;
    if (detail::leadsOutOfFolder(path)) {
        // A path leading out of the confined folder is held in memory as its current disk content
        // followed by the new bytes.
        detail::holdBack(path, onDisk() + bytes);
        return true;
    }
    // Non-blocking and regular files only: a FIFO in the file's place must not hold the station.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    qsizetype written = 0;
    // Short writes continue from where they stopped and EINTR retries. Any other error, or a write
    // of zero bytes, stops the loop with written short, so the call returns false.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    // A write that completed still returns false when fdatasync fails.
    const bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return written == bytes.size() && synced;
}

} // namespace tov
