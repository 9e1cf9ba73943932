#include "store/memory_writes.h"

#include "store/file_stamp.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

namespace tov {
namespace {

struct Memory {
    QMutex mutex;
    bool on = false;
    qint64 saves = 0;
    qint64 bytes = 0;
    QHash<QString, detail::MemoryFile> files;
    QSet<QString> held; // kept in memory whether or not the rest is
    // Kept over the file on disk while that stays as it was when kept.
    QHash<QString, std::pair<detail::MemoryFile, FileStamp>> overDisk;
};

Memory& memory()
{
    static Memory m;
    return m;
}

QString keyOf(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Under the lock. The key is made only where it could matter: reads ask at every look.
bool inMemory(const QString& path, QString& key)
{
    if (!memory().on && memory().held.isEmpty())
        return false;
    key = keyOf(path);
    return memory().on || memory().held.contains(key);
}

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
    memory().files.removeIf([](const auto& file) { return !memory().held.contains(file.key()); });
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
    QString key;
    QMutexLocker lock(&memory().mutex);
    if (!inMemory(path, key))
        return false;
    memory().files.insert(key, {bytes, ++memory().saves});
    memory().bytes += bytes.size();
    return true;
}

bool appendInMemory(const QString& path, const QByteArray& bytes, const std::function<QByteArray()>& onDisk)
{
    QString key;
    QMutexLocker lock(&memory().mutex);
    if (!inMemory(path, key))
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
    QString key;
    QMutexLocker lock(&memory().mutex);
    if (inMemory(path, key)) {
        const auto found = memory().files.constFind(key);
        return found == memory().files.cend() ? std::nullopt : std::optional(*found);
    }
    if (memory().overDisk.isEmpty())
        return std::nullopt;
    const auto over = memory().overDisk.constFind(keyOf(path));
    if (over == memory().overDisk.cend())
        return std::nullopt;
    if (diskStampOf(path) == over->second)
        return over->first;
    // The file changed on disk: what it holds now wins.
    memory().overDisk.erase(over);
    return std::nullopt;
}

void keepOverDisk(const QString& path, const QByteArray& bytes)
{
    const QString key = keyOf(path);
    const FileStamp onDisk = diskStampOf(path);
    QMutexLocker lock(&memory().mutex);
    memory().overDisk.insert(key, {{bytes, ++memory().saves}, onDisk});
}

void dropOverDisk(const QString& path)
{
    QMutexLocker lock(&memory().mutex);
    if (!memory().overDisk.isEmpty())
        memory().overDisk.remove(keyOf(path));
}

void holdInMemory(const QString& path, const QByteArray& bytes)
{
    const QString key = keyOf(path);
    QMutexLocker lock(&memory().mutex);
    memory().held.insert(key);
    memory().files.insert(key, {bytes, ++memory().saves});
}

} // namespace detail
} // namespace tov
