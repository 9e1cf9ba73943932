/*
 * Reads a data file only when it is a regular file within a byte bound. A copy left in memory by a
 * save is served first. Every refusal goes to one process-wide listener, which is called outside
 * its lock.
 */
#include "store/regular_file.h"

#include "store/memory_writes.h"

#include <QFile>
#include <QMutex>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tov {
namespace {

struct Listener {
    QMutex mutex;
    ReadRefusalListener listener;
};

Listener& listener()
{
    static Listener l;
    return l;
}

// A refusal is reported to the listener and carries no bytes.
FileRead refused(const QString& path, FileRead::Status status)
{
    reportFileFault(path, status);
    return {status, {}};
}

// Reads to the end; a file that grows past the bound while read is refused all the same.
FileRead::Status readAll(int fd, qint64 maxBytes, QByteArray& bytes)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read cut short by a signal is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileRead::Unreadable;
        if (got == 0)
            return FileRead::Read;
        if (bytes.size() + got > maxBytes)
            return FileRead::TooLarge;
        bytes.append(buffer, got);
    }
}

} // namespace

FileRead readRegularFile(const QString& path, qint64 maxBytes)
{
    // The copy in memory is held to the same bound, without looking at the disk.
    if (const std::optional<detail::MemoryFile> saved = detail::savedInMemory(path))
        return saved->bytes.size() > maxBytes ? refused(path, FileRead::TooLarge) : FileRead{FileRead::Read, saved->bytes};
    // Non-blocking, so that opening a FIFO returns at once; regular files ignore the flag.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing file, or a missing directory on its path, reads as Missing with no report; any
    // other open failure is reported.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead{} : refused(path, FileRead::Unreadable);
    struct stat st;
    FileRead read;
    // fstat on the open descriptor checks the very file that is read, not whatever the path names
    // afterwards.
    if (::fstat(fd, &st) != 0)
        read.status = FileRead::Unreadable;
    else if (!S_ISREG(st.st_mode))
        read.status = FileRead::NotRegular;
    else if (st.st_size > maxBytes)
        read.status = FileRead::TooLarge;
    else
        read.status = readAll(fd, maxBytes, read.bytes);
    ::close(fd);
    // Only Read carries bytes; every other status is reported before it returns.
    return read.status == FileRead::Read ? read : refused(path, read.status);
}

void reportFileFault(const QString& path, FileRead::Status status)
{
    // The listener is copied under the lock and called after the lock is released, so it may call
    // setReadRefusalListener without blocking on the lock.
    ReadRefusalListener tell;
    {
        QMutexLocker lock(&listener().mutex);
        tell = listener().listener;
    }
    if (tell)
        tell(path, status);
}

void setReadRefusalListener(ReadRefusalListener l)
{
    QMutexLocker lock(&listener().mutex);
    listener().listener = std::move(l);
}

} // namespace tov
