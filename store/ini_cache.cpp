#include "store/ini_cache.h"

#include "store/atomic_save.h"
#include "store/memory_writes.h"
#include "store/regular_file.h"
#include "store/text_encoding.h"


#include <chrono>
#include <optional>

namespace tov::detail {
namespace {

FileStamp stampOf(const QString& path)
{
    if (const std::optional<MemoryFile> saved = savedInMemory(path))
        return {true, -1, -1, saved->bytes.size(), saved->version};
    return diskStampOf(path);
}

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// File times advance in steps: a clock tick (a few ms) on Linux, up to 2 s on file systems
// that keep no sub-second part. Two changes within one step leave the same stamp.
qint64 timeStepNs(qint64 mtimeNs) { return mtimeNs % 1'000'000 == 0 ? 2'500'000'000 : 50'000'000; }

// Nothing when the file is there but cannot be read (or is no regular file, or too large):
// that is no empty file to write over.
std::optional<QByteArray> readFile(const QString& path, const FileStamp& stamp)
{
    if (!stamp.exists)
        return QByteArray();
    FileRead read = readRegularFile(path);
    if (read.status == FileRead::Missing)
        return QByteArray();
    if (read.status != FileRead::Read)
        return std::nullopt;
    if (!isText(read.bytes)) {
        reportFileFault(path, FileRead::NotText);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

} // namespace

// A stamp proves nothing while the file's time is within one step of the check: a later
// change could still get the same time.
bool IniCache::Entry::settled() const
{
    return !stamp.exists || checkedNs - stamp.mtimeNs > timeStepNs(stamp.mtimeNs);
}

const IniDocument* IniCache::current(const QString& path)
{
    const qint64 now = nowNs();
    const FileStamp stamp = stampOf(path);
    Entry& entry = files_[path];
    if (entry.stamp == stamp && entry.settled())
        return &entry.doc;
    std::optional<QByteArray> bytes = readFile(path, stamp);
    if (!bytes) {
        files_.remove(path);
        return nullptr;
    }
    if (*bytes != entry.bytes) {
        // A file saved as UTF-8 or UTF-16 is read as its text and written back as GB18030.
        entry.doc = IniDocument::parse(asGb18030(*bytes));
        entry.bytes = std::move(*bytes);
        if (entry.doc.linesCut())
            reportFileFault(path, FileRead::LineTooLong);
    }
    entry.stamp = stamp;
    entry.checkedNs = now;
    return &entry.doc;
}

bool IniCache::store(const QString& path, IniDocument doc)
{
    const qint64 now = nowNs();
    QByteArray bytes = doc.bytes();
    if (!saveAtomically(path, bytes))
        return false;
    files_[path] = {stampOf(path), now, std::move(bytes), std::move(doc)};
    return true;
}

} // namespace tov::detail
