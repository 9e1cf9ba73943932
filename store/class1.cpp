#include "store/class1.h"

#include "store/gb18030.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tov {
namespace {

// ---- Lines and names -------------------------------------------------------------------

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

QStringView trimBlanks(QStringView text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Letter case is folded; scripts without case (Chinese) stay as they are.
QString foldName(QStringView name) { return trimBlanks(name).toString().toCaseFolded(); }

QString readableValue(QStringView stored)
{
    QStringView value = trimBlanks(stored);
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front();
    return (quoted ? value.sliced(1, value.size() - 2) : value).toString();
}

struct ParsedLine {
    enum Kind { Other, Header, Key } kind = Other;
    QString name;
    QString value;
};

ParsedLine classify(QStringView line)
{
    const QStringView text = trimBlanks(line);
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        const QStringView name = text.sliced(1, (close < 0 ? text.size() : close) - 1);
        return {ParsedLine::Header, trimBlanks(name).toString(), {}};
    }
    const qsizetype equals = text.indexOf(u'=');
    if (text.startsWith(u';') || equals <= 0)
        return {};
    return {ParsedLine::Key, trimBlanks(text.first(equals)).toString(), readableValue(text.sliced(equals + 1))};
}

QString headerText(QStringView section) { return u'[' + trimBlanks(section).toString() + u']'; }
QString keyLineText(QStringView key, QStringView value)
{
    return trimBlanks(key).toString() + u'=' + value.toString();
}

bool hasLineBreak(QStringView text) { return text.contains(u'\n') || text.contains(u'\r'); }

// Only what reads back as written may be stored: a section with ']' or a key with '=' would
// come back as another name, a line break would start another line.
bool storableSection(QStringView section)
{
    const ParsedLine header = classify(headerText(section));
    return !hasLineBreak(section) && header.kind == ParsedLine::Header && !header.name.isEmpty()
        && header.name == trimBlanks(section);
}

bool storableEntry(QStringView key, QStringView value)
{
    const ParsedLine entry = classify(keyLineText(key, value));
    return !hasLineBreak(key) && !hasLineBreak(value) && entry.kind == ParsedLine::Key
        && entry.name == trimBlanks(key);
}

bool storable(const IniTable& table)
{
    return std::all_of(table.sections.cbegin(), table.sections.cend(), [](const IniTable::Section& section) {
        return storableSection(section.name)
            && std::all_of(section.entries.cbegin(), section.entries.cend(),
                           [](const auto& entry) { return storableEntry(entry.first, entry.second); });
    });
}

QByteArray tableBytes(const IniTable& table)
{
    QString text;
    for (const IniTable::Section& section : table.sections) {
        text += u'[' + section.name + QLatin1StringView("]\r\n");
        for (const auto& [key, value] : section.entries)
            text += key + u'=' + value + QLatin1StringView("\r\n");
    }
    return gb18030::encode(text);
}

// ---- The parsed file -------------------------------------------------------------------

// A line keeps its own bytes and line end, so lines a write does not touch stay identical.
struct IniLine {
    QByteArray bytes;
    QByteArray eol;
};

IniLine newLine(QStringView text) { return {gb18030::encode(text), kCrLf}; }

struct IniEntry {
    qsizetype line; // index in the section's lines
    QString value;
};

struct IniSection {
    QString name;
    QString folded;
    QList<IniLine> lines;             // the header first
    QHash<QString, IniEntry> entries; // folded key → its first occurrence
    qsizetype lastKeyLine = 0;        // where the next new key goes after
};

class IniDocument {
public:
    static IniDocument parse(const QByteArray& bytes);

    const QString* value(QStringView section, QStringView key) const;
    QStringList names() const;
    QByteArray bytes() const;

    void set(QStringView section, QStringView key, QStringView value);
    // Removes every section of that name; false when there was none.
    bool remove(QStringView section);

private:
    void append(IniLine line);
    void forEachLine(const std::function<void(const IniLine&)>& visit) const;
    void startSection(const QString& name, IniLine header);
    IniSection& sectionFor(QStringView name);
    QList<IniLine>& lastLines() { return sections_.isEmpty() ? preamble_ : sections_.last().lines; }
    void reindex();

    QList<IniLine> preamble_; // lines before the first section
    QList<IniSection> sections_;
    QHash<QString, qsizetype> index_; // folded name → its first section
};

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype end = newline < 0 ? bytes.size() : newline;
        const bool crlf = newline > start && bytes[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? end - 1 : end;
        doc.append({bytes.sliced(start, textEnd - start), bytes.sliced(textEnd, end - textEnd + (newline < 0 ? 0 : 1))});
        start = end + 1;
    }
    return doc;
}

void IniDocument::append(IniLine line)
{
    const ParsedLine parsed = classify(gb18030::decode(line.bytes));
    if (parsed.kind == ParsedLine::Header) {
        startSection(parsed.name, std::move(line));
        return;
    }
    lastLines().append(std::move(line));
    if (parsed.kind != ParsedLine::Key || sections_.isEmpty())
        return;
    IniSection& section = sections_.last();
    section.lastKeyLine = section.lines.size() - 1;
    const QString folded = foldName(parsed.name);
    if (!section.entries.contains(folded))
        section.entries.insert(folded, {section.lastKeyLine, parsed.value});
}

void IniDocument::startSection(const QString& name, IniLine header)
{
    const QString folded = foldName(name);
    if (!index_.contains(folded))
        index_.insert(folded, sections_.size());
    sections_.append({name, folded, {std::move(header)}, {}, 0});
}

const QString* IniDocument::value(QStringView section, QStringView key) const
{
    const auto found = index_.constFind(foldName(section));
    if (found == index_.cend())
        return nullptr;
    const IniSection& s = sections_[*found];
    const auto entry = s.entries.constFind(foldName(key));
    return entry == s.entries.cend() ? nullptr : &entry->value;
}

QStringList IniDocument::names() const
{
    QStringList names;
    names.reserve(sections_.size());
    for (const IniSection& section : sections_)
        names.append(section.name);
    return names;
}

QByteArray IniDocument::bytes() const
{
    qsizetype size = 0;
    forEachLine([&size](const IniLine& line) { size += line.bytes.size() + line.eol.size(); });
    // Sized once and filled by hand: appending line by line made large saves several times slower.
    QByteArray out(size, Qt::Uninitialized);
    char* next = out.data();
    const auto copy = [&next](const QByteArray& bytes) { next = std::copy(bytes.cbegin(), bytes.cend(), next); };
    forEachLine([&copy](const IniLine& line) {
        copy(line.bytes);
        copy(line.eol);
    });
    return out;
}

void IniDocument::forEachLine(const std::function<void(const IniLine&)>& visit) const
{
    for (const IniLine& line : preamble_)
        visit(line);
    for (const IniSection& section : sections_) {
        for (const IniLine& line : section.lines)
            visit(line);
    }
}

IniSection& IniDocument::sectionFor(QStringView name)
{
    const auto found = index_.constFind(foldName(name));
    if (found != index_.cend())
        return sections_[*found];
    QList<IniLine>& before = lastLines();
    if (!before.isEmpty() && before.last().eol.isEmpty())
        before.last().eol = kCrLf;
    startSection(trimBlanks(name).toString(), newLine(headerText(name)));
    return sections_.last();
}

void IniDocument::set(QStringView sectionName, QStringView key, QStringView value)
{
    IniSection& section = sectionFor(sectionName);
    const QString folded = foldName(key);
    const auto found = section.entries.find(folded);
    if (found != section.entries.end()) {
        // Keep the key as it was spelled and spaced; only the value changes.
        QByteArray& bytes = section.lines[found->line].bytes;
        bytes = bytes.left(bytes.indexOf('=') + 1) + gb18030::encode(value);
        found->value = readableValue(value);
        return;
    }
    // After the last key, so blank lines and comments before the next section stay with it.
    IniLine& previous = section.lines[section.lastKeyLine];
    if (previous.eol.isEmpty())
        previous.eol = kCrLf;
    section.lines.insert(++section.lastKeyLine, newLine(keyLineText(key, value)));
    section.entries.insert(folded, {section.lastKeyLine, readableValue(value)});
}

bool IniDocument::remove(QStringView section)
{
    const QString folded = foldName(section);
    if (!index_.contains(folded))
        return false;
    sections_.removeIf([&folded](const IniSection& s) { return s.folded == folded; });
    reindex();
    return true;
}

void IniDocument::reindex()
{
    index_.clear();
    for (qsizetype i = sections_.size() - 1; i >= 0; --i)
        index_.insert(sections_[i].folded, i);
}

// ---- Saving ----------------------------------------------------------------------------

// QSaveFile writes a temporary file in the same folder, syncs its data in commit() and
// renames it over the old file; a crash leaves the old or the new file.
bool saveAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
#ifdef Q_OS_UNIX
    // The rename lives in the folder: sync it too, or a power cut may undo the save.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#endif
    return true;
}

// ---- The shared cache ------------------------------------------------------------------

struct FileStamp {
    bool exists = false;
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st;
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

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// File times advance in steps: a clock tick (a few ms) on Linux, up to 2 s on file systems
// that keep no sub-second part. Two changes within one step leave the same stamp.
qint64 timeStepNs(qint64 mtimeNs) { return mtimeNs % 1'000'000 == 0 ? 2'500'000'000 : 50'000'000; }

// Nothing when the file is there but cannot be read: that is no empty file to write over.
std::optional<QByteArray> readFile(const QString& path, const FileStamp& stamp)
{
    if (!stamp.exists)
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? std::optional(file.readAll()) : std::nullopt;
}

class IniCache {
public:
    // The file as it is on disk now, empty when it is missing; null when it cannot be read.
    const IniDocument* current(const QString& path);
    bool store(const QString& path, IniDocument doc);

private:
    struct Entry {
        FileStamp stamp;    // a missing file until first seen
        qint64 checkedNs = 0; // when the content last matched bytes
        QByteArray bytes;
        IniDocument doc;

        // A stamp proves nothing while the file's time is within one step of the check: a
        // later change could still get the same time.
        bool settled() const { return !stamp.exists || checkedNs - stamp.mtimeNs > timeStepNs(stamp.mtimeNs); }
    };

    QHash<QString, Entry> files_;
};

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
        entry.doc = IniDocument::parse(*bytes);
        entry.bytes = std::move(*bytes);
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

struct SharedStore {
    QMutex mutex;
    IniCache cache;
};

SharedStore& shared()
{
    static SharedStore store;
    return store;
}

// What a read finds: an empty file when there is none to read.
const IniDocument& readable(const QString& file)
{
    static const IniDocument none;
    const IniDocument* doc = file.isEmpty() ? nullptr : shared().cache.current(file);
    return doc ? *doc : none;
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
    IniDocument doc = *current;
    return !change(doc) || shared().cache.store(file, std::move(doc));
}

int leadingNumber(QStringView text)
{
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        number = std::min<qint64>(number * 10 + (c.unicode() - u'0'), INT_MAX);
    }
    return static_cast<int>(number);
}

} // namespace

// ---- Class1 ----------------------------------------------------------------------------

void Class1::SpecifyIni(const QString& path)
{
    path_ = path.trimmed();
    file_ = path_.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path_).absoluteFilePath());
}

QString Class1::ReadString(const QString& section, const QString& key, int size) const
{
    return size <= 1 ? QString() : gb18030::leftBytes(ReadWhole(section, key), size - 1).toString();
}

QString Class1::ReadWhole(const QString& section, const QString& key) const
{
    QMutexLocker lock(&shared().mutex);
    const QString* value = readable(file_).value(section, key);
    return value ? *value : QString();
}

int Class1::ReadInt(const QString& section, const QString& key) const { return leadingNumber(ReadWhole(section, key)); }

bool Class1::WriteString(const QString& section, const QString& key, const QString& value)
{
    return storableSection(section) && storableEntry(key, value) && edit(file_, [&](IniDocument& doc) {
        doc.set(section, key, value);
        return true;
    });
}

int Class1::getSectionsName(QStringList& names) const
{
    QMutexLocker lock(&shared().mutex);
    names = readable(file_).names();
    return static_cast<int>(names.size()) - 1;
}

bool Class1::DelIniSec(const QString& section)
{
    return edit(file_, [&](IniDocument& doc) { return doc.remove(section); });
}

bool Class1::WriteTable(const IniTable& table)
{
    if (file_.isEmpty() || !storable(table))
        return false;
    QMutexLocker lock(&shared().mutex);
    return shared().cache.store(file_, IniDocument::parse(tableBytes(table)));
}

} // namespace tov
