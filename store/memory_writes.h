#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace tov {

// While one of these lives, every save of the store lands in memory instead of on disk and
// every read of the store sees what was saved there: a run on a live data folder (a
// simulation) leaves the folder exactly as it was. One at a time, for the whole process.
class WritesInMemory {
public:
    WritesInMemory();
    ~WritesInMemory();
    WritesInMemory(const WritesInMemory&) = delete;
    WritesInMemory& operator=(const WritesInMemory&) = delete;
};

bool writesKeptInMemory();
// The bytes saves and appends have put into memory since it began: what the station would
// have written to disk.
qint64 bytesWrittenToMemory();

} // namespace tov

// Internal to store/.
namespace tov::detail {

struct MemoryFile {
    QByteArray bytes;
    qint64 version = 0; // grows with every save
};

// Whether the save was kept in memory; false when saves go to disk.
bool keepInMemory(const QString& path, const QByteArray& bytes);
// Whether bytes were added in memory to the end of path, which starts from onDisk when
// nothing was saved there yet; false when writes go to disk.
bool appendInMemory(const QString& path, const QByteArray& bytes, const std::function<QByteArray()>& onDisk);
// From now on path is kept in memory, starting from bytes, whether or not other files are.
void holdInMemory(const QString& path, const QByteArray& bytes);
// From now on reads of path see bytes, as long as the file on disk stays as it is now; a
// change there (a new file renamed over it, a removal) drops them.
void keepOverDisk(const QString& path, const QByteArray& bytes);
// A save to disk replaces whatever was kept over the file.
void dropOverDisk(const QString& path);
// What a save left in memory for path, if any.
std::optional<MemoryFile> savedInMemory(const QString& path);

} // namespace tov::detail
