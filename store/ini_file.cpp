/*
 * Reads and writes INI files through one process-wide IniCache guarded by one mutex. Every read
 * takes the lock and asks the cache for the file's current document. Every write goes through edit
 * or writeTable, which hold the lock while they change the document and save it. IniSnapshot
 * copies the document once under the lock and then reads it without locking. Sizes passed to
 * readString count a terminating byte, as with a C buffer.
 */
#include "store/ini_file.h"

#include "store/gb18030.h"
#include "store/ini_cache.h"
#include "store/ini_document.h"
#include "store/ini_syntax.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <climits>
#include <functional>

namespace tov {
namespace {

using detail::IniDocument;

struct SharedStore {
    QMutex mutex;
    detail::IniCache cache;
};

SharedStore& shared()
{
    // A function-local static, built once on first use.
    static SharedStore store;
    return store;
}

// What a read finds: an empty file when there is none to read.
const IniDocument& readable(const QString& file)
{
    // Stands in for an empty path and for a file that cannot be read.
    static const IniDocument none;
    // The cache is not thread-safe, so callers hold the mutex; each caller here takes it first.
    const IniDocument* doc = file.isEmpty() ? nullptr : shared().cache.current(file);
    return doc ? *doc : none;
}

QString wholeValue(const IniDocument& doc, const QString& section, const QString& key)
{
    const QString* value = doc.value(section, key);
    return value ? *value : QString();
}

// Read, change and save under one lock, so writers in other threads lose nothing.
bool edit(const QString& file, const std::function<bool(IniDocument&)>& change)
{
    if (file.isEmpty())
        return false;
    QMutexLocker lock(&shared().mutex);
    const IniDocument* current = shared().cache.current(file);
    if (!current)
        return false;
    // A copy, so a failed save leaves the cached document as it was.
    IniDocument doc = *current;
    // A change that reports nothing to do counts as success and writes nothing, so removing an
    // absent section returns true.
    return !change(doc) || shared().cache.store(file, std::move(doc));
}

int leadingNumber(QStringView text)
{
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        // Digits only, clamped at INT_MAX: "12ab" gives 12, and both "-5" and "" give 0.
        number = std::min<qint64>(number * 10 + (c.unicode() - u'0'), INT_MAX);
    }
    return static_cast<int>(number);
}

} // namespace

void IniFile::setPath(const QString& path)
{
    path_ = path.trimmed();
    // An empty path leaves file_ empty: reads then see an empty document and writes fail.
    file_ = path_.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path_).absoluteFilePath());
}

QString IniFile::readString(const QString& section, const QString& key, int size) const
{
    return cutToSize(readWhole(section, key), size);
}

QList<QStringList> IniFile::readWholes(const QStringList& sections, const QStringList& keys) const
{
    // Keys are folded once, before the lock is taken.
    QStringList folded;
    for (const QString& key : keys)
        folded.append(detail::foldName(key));
    QList<QStringList> rows;
    rows.reserve(sections.size());
    QMutexLocker lock(&shared().mutex);
    const IniDocument& doc = readable(file_);
    for (const QString& section : sections) {
        QStringList& values = rows.emplace_back();
        values.reserve(keys.size());
        // A missing key gives an empty string, so each row lines up with keys.
        for (const QString* value : doc.foldedValues(section, folded))
            values.append(value ? *value : QString());
    }
    return rows;
}

QString IniFile::cutToSize(const QString& whole, int size)
{
    // Size 1 leaves room only for the terminator.
    if (size <= 1)
        return {};
    // No character takes more than 4 bytes: a short value needs no counting.
    if (whole.size() * 4 <= size - 1)
        return whole;
    return gb18030::leftBytes(whole, size - 1).toString();
}

QString IniFile::readWhole(const QString& section, const QString& key) const
{
    QMutexLocker lock(&shared().mutex);
    return wholeValue(readable(file_), section, key);
}

int IniFile::readInt(const QString& section, const QString& key) const { return leadingNumber(readWhole(section, key)); }

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // Values that cannot be stored are rejected before the lock is taken and the file is touched.
    return detail::storableSection(section) && detail::storableEntry(key, value) && edit(file_, [&](IniDocument& doc) {
        doc.set(section, key, value);
        return true;
    });
}

bool IniFile::writeKeys(const QString& section, const QList<QPair<QString, QString>>& entries)
{
    // Every entry is checked first, so either all are set in one save or none is.
    const bool storable = detail::storableSection(section)
        && std::all_of(entries.cbegin(), entries.cend(),
                       [](const auto& entry) { return detail::storableEntry(entry.first, entry.second); });
    return storable && edit(file_, [&](IniDocument& doc) {
        for (const auto& [key, value] : entries)
            doc.set(section, key, value);
        return true;
    });
}

int IniFile::sectionNames(QStringList& names) const
{
    QMutexLocker lock(&shared().mutex);
    names = readable(file_).names();
    // The count of sections minus one, so -1 when there are none.
    return static_cast<int>(names.size()) - 1;
}

QStringList IniFile::keyNames(const QString& section) const
{
    QMutexLocker lock(&shared().mutex);
    return readable(file_).keys(section);
}

IniSnapshot::IniSnapshot(const IniFile& file)
{
    QMutexLocker lock(&shared().mutex);
    // Later changes to the file do not reach the snapshot.
    doc_ = std::make_shared<const IniDocument>(readable(file.file_)); // shares the parsed data
}

QString IniSnapshot::readString(const QString& section, const QString& key, int size) const
{
    return IniFile::cutToSize(readWhole(section, key), size);
}

QString IniSnapshot::readWhole(const QString& section, const QString& key) const
{
    return wholeValue(*doc_, section, key);
}

int IniSnapshot::readInt(const QString& section, const QString& key) const { return leadingNumber(readWhole(section, key)); }

QStringList IniSnapshot::keyNames(const QString& section) const { return doc_->keys(section); }

bool IniFile::removeSection(const QString& section)
{
    return edit(file_, [&](IniDocument& doc) { return doc.remove(section); });
}

bool IniFile::writeTable(const IniTable& table)
{
    if (file_.isEmpty() || !detail::storable(table))
        return false;
    QMutexLocker lock(&shared().mutex);
    // Replaces the whole file without reading it first; parsing the bytes lets the cache hold the
    // document just saved.
    return shared().cache.store(file_, IniDocument::parse(detail::tableBytes(table)));
}

} // namespace tov
