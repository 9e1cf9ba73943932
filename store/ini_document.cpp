/*
 * Parses INI bytes into raw lines grouped by section, then edits and writes them back. parse cuts
 * the bytes into lines, and append classifies each decoded line, opening a section at each header
 * and recording the first occurrence of each folded key. index_ maps each folded section name to
 * its first section, so later duplicates keep their lines but are never looked up. set and
 * sectionFor change one line in place or insert new CRLF lines, and bytes joins the preamble and
 * every section's lines unchanged.
 */
#include "store/ini_document.h"

#include "store/gb18030.h"
#include "store/ini_syntax.h"
#include "store/regular_file.h"

#include <algorithm>

namespace tov::detail {
namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

IniLine newLine(QStringView text) { return {gb18030::encode(text), kCrLf}; }

} // namespace

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype end = newline < 0 ? bytes.size() : newline;
        // newline > start keeps an empty line from reading the byte before it. For "a=1\r\nb", the
        // first line gets bytes "a=1" and eol "\r\n", and the last line gets "b" with an empty
        // eol.
        const bool crlf = newline > start && bytes[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? end - 1 : end;
        doc.append({bytes.sliced(start, textEnd - start), bytes.sliced(textEnd, end - textEnd + (newline < 0 ? 0 : 1))});
        // Past the LF; after a final line with no newline this exceeds the size and ends the loop.
        start = end + 1;
    }
    return doc;
}

void IniDocument::append(IniLine line)
{
    // Only the start of a runaway line is read; its bytes stay as they are.
    const bool tooLong = line.bytes.size() > kMaxLineBytes;
    // Sticky: one long line marks the whole document.
    linesCut_ = linesCut_ || tooLong;
    const ParsedLine parsed =
        classify(gb18030::decode(tooLong ? QByteArrayView(line.bytes).first(kMaxLineBytes) : QByteArrayView(line.bytes)));
    if (parsed.kind == ParsedLine::Header) {
        startSection(parsed.name, std::move(line));
        return;
    }
    lastLines().append(std::move(line));
    // Key lines before the first header are kept as bytes but never indexed.
    if (parsed.kind != ParsedLine::Key || sections_.isEmpty())
        return;
    IniSection& section = sections_.last();
    // Moves with every key line, duplicates included, so new keys go after the section's last key
    // line.
    section.lastKeyLine = section.lines.size() - 1;
    const QString folded = foldName(parsed.name);
    // The first occurrence wins: a repeated key keeps its line, but its value is never read.
    if (!section.entries.contains(folded))
        section.entries.insert(folded, {section.lastKeyLine, parsed.value});
}

void IniDocument::startSection(const QString& name, IniLine header)
{
    const QString folded = foldName(name);
    // A repeated section name keeps pointing at the first section; the new one is still appended
    // and written out.
    if (!index_.contains(folded))
        index_.insert(folded, sections_.size());
    // lastKeyLine 0 is the header, so the first key added to an empty section goes right after it.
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

QList<const QString*> IniDocument::foldedValues(QStringView section, const QStringList& foldedKeys) const
{
    QList<const QString*> values(foldedKeys.size(), nullptr);
    const auto found = index_.constFind(foldName(section));
    if (found == index_.cend())
        return values;
    const IniSection& s = sections_[*found];
    for (qsizetype k = 0; k < foldedKeys.size(); ++k) {
        const auto entry = s.entries.constFind(foldedKeys[k]);
        if (entry != s.entries.cend())
            values[k] = &entry->value;
    }
    return values;
}

QStringList IniDocument::names() const
{
    QStringList names;
    names.reserve(sections_.size());
    for (const IniSection& section : sections_)
        names.append(section.name);
    return names;
}

QStringList IniDocument::keys(QStringView section) const
{
    const auto found = index_.constFind(foldName(section));
    if (found == index_.cend())
        return {};
    const IniSection& s = sections_[*found];
    // The hash has no order: sorting the line indexes gives file order.
    QList<qsizetype> lines;
    for (const IniEntry& entry : s.entries)
        lines.append(entry.line);
    std::sort(lines.begin(), lines.end());
    QStringList keys;
    for (const qsizetype line : lines)
        keys.append(classify(gb18030::decode(s.lines[line].bytes)).name);
    return keys;
}

QByteArray IniDocument::bytes() const
{
    // The first pass sizes the buffer and the second fills it.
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
    // A final line with no line end gets CRLF, so the new header starts a line of its own.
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
        // Everything up to and including the first '=' stays; only what follows it is replaced.
        bytes = bytes.left(bytes.indexOf('=') + 1) + gb18030::encode(value);
        found->value = readableValue(value);
        return;
    }
    // After the last key, so blank lines and comments before the next section stay with it.
    IniLine& previous = section.lines[section.lastKeyLine];
    if (previous.eol.isEmpty())
        previous.eol = kCrLf;
    // Pre-increment, so the next new key lands after this one.
    section.lines.insert(++section.lastKeyLine, newLine(keyLineText(key, value)));
    section.entries.insert(folded, {section.lastKeyLine, readableValue(value)});
}

bool IniDocument::remove(QStringView section)
{
    const QString folded = foldName(section);
    if (!index_.contains(folded))
        return false;
    sections_.removeIf([&folded](const IniSection& s) { return s.folded == folded; });
    // Removal shifts indexes, so index_ is rebuilt from the remaining sections.
    reindex();
    return true;
}

void IniDocument::reindex()
{
    index_.clear();
    // Walking backwards lets earlier sections overwrite later ones, so each name maps to its first
    // section, as in startSection.
    for (qsizetype i = sections_.size() - 1; i >= 0; --i)
        index_.insert(sections_[i].folded, i);
}

} // namespace tov::detail
