/*
 * Turns INI lines into headers and key entries and back. classify reads one line as a header, a
 * key line or anything else, and headerText and keyLineText write the text that classify would
 * read. The storable checks pass written text through classify and accept a name only when it
 * comes back unchanged and holds no line break. tableBytes joins the lines with CR LF and encodes
 * them as GB18030.
 */
#include "store/ini_syntax.h"

#include "store/gb18030.h"
#include "store/ini_file.h"

#include <algorithm>

namespace tov::detail {

QStringView trimBlanks(QStringView text)
{
    // Only space and tab count as blanks; any other whitespace stays part of a name or value.
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QString foldName(QStringView name) { return trimBlanks(name).toString().toCaseFolded(); }

QString readableValue(QStringView stored)
{
    QStringView value = trimBlanks(stored);
    // Exactly one matching pair goes: "'a'" reads as a, while a lone quote or a mixed pair like
    // "a' stays as it is.
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front();
    return (quoted ? value.sliced(1, value.size() - 2) : value).toString();
}

ParsedLine classify(QStringView line)
{
    const QStringView text = trimBlanks(line);
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        // A header without ']' still counts: "[Main" reads as Main, and in "[Main] x" the text
        // after ']' is dropped.
        const QStringView name = text.sliced(1, (close < 0 ? text.size() : close) - 1);
        return {ParsedLine::Header, trimBlanks(name).toString(), {}};
    }
    const qsizetype equals = text.indexOf(u'=');
    // No '=' or a leading '=' (an empty key) makes the line Other, as does a ';' comment.
    if (text.startsWith(u';') || equals <= 0)
        return {};
    // The key ends at the first '=', so "a=b=c" gives key a and value b=c.
    return {ParsedLine::Key, trimBlanks(text.first(equals)).toString(), readableValue(text.sliced(equals + 1))};
}

QString headerText(QStringView section) { return u'[' + trimBlanks(section).toString() + u']'; }
QString keyLineText(QStringView key, QStringView value)
{
    return trimBlanks(key).toString() + u'=' + value.toString();
}

namespace {

bool hasLineBreak(QStringView text) { return text.contains(u'\n') || text.contains(u'\r'); }

} // namespace

// A section with ']' or a key with '=' would come back as another name, a line break would
// start another line.
bool storableSection(QStringView section)
{
    // A section such as "a]b" writes a header that reads back as a, so it is refused.
    const ParsedLine header = classify(headerText(section));
    return !hasLineBreak(section) && header.kind == ParsedLine::Header && !header.name.isEmpty()
        && header.name == trimBlanks(section);
}

bool storableEntry(QStringView key, QStringView value)
{
    // A key such as ";x" or "a=b" reads back as no key or as another key, so it is refused.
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
        // No check or trimming here: names and values are written exactly as given.
        text += u'[' + section.name + QLatin1StringView("]\r\n");
        for (const auto& [key, value] : section.entries)
            text += key + u'=' + value + QLatin1StringView("\r\n");
    }
    return gb18030::encode(text);
}

} // namespace tov::detail
