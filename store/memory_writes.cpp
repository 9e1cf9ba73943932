#include "store/memory_writes.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace tov {
namespace {

struct Memory {
    QMutex mutex;
    bool on = false;
    qint64 saves = 0;
    qint64 bytes = 0;
    QHash<QString, detail::MemoryFile> files;
};

Memory& memory()
{
    static Memory m;
    return m;
}

QString keyOf(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

WritesInMemory::WritesInMemory()
{
    QMutexLocker lock(&memory().mutex);
    memory().on = true;
    memory().bytes = 0;
}

WritesInMemory::~WritesInMemory()
{
    QMutexLocker lock(&memory().mutex);
    memory().on = false;
    memory().files.clear();
}

bool writesKeptInMemory()
{
    QMutexLocker lock(&memory().mutex);
    return memory().on;
}

qint64 bytesWrittenToMemory()
{
    QMutexLocker lock(&memory().mutex);
    return memory().bytes;
}

namespace detail {

bool keepInMemory(const QString& path, const QByteArray& bytes)
{
    QMutexLocker lock(&memory().mutex);
    if (!memory().on)
        return false;
    memory().files.insert(keyOf(path), {bytes, ++memory().saves});
    memory().bytes += bytes.size();
    return true;
}

bool appendInMemory(const QString& path, const QByteArray& bytes, const std::function<QByteArray()>& onDisk)
{
    const QString key = keyOf(path);
    QMutexLocker lock(&memory().mutex);
    if (!memory().on)
        return false;
    if (!memory().files.contains(key)) {
        lock.unlock(); // reading the disk asks the memory again
        const QByteArray start = onDisk();
        lock.relock();
        if (!memory().files.contains(key))
            memory().files.insert(key, {start, 0});
    }
    MemoryFile& file = memory().files[key];
    // In place: a log appended all year long must not be copied at every line.
    file.bytes.append(bytes);
    file.version = ++memory().saves;
    memory().bytes += bytes.size();
    return true;
}

std::optional<MemoryFile> savedInMemory(const QString& path)
{
    QMutexLocker lock(&memory().mutex);
    if (!memory().on)
        return std::nullopt;
    const auto found = memory().files.constFind(keyOf(path));
    return found == memory().files.cend() ? std::nullopt : std::optional(*found);
}

} // namespace detail
} // namespace tov
