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

namespace detail {

bool keepInMemory(const QString& path, const QByteArray& bytes)
{
    QMutexLocker lock(&memory().mutex);
    if (!memory().on)
        return false;
    memory().files.insert(keyOf(path), {bytes, ++memory().saves});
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
