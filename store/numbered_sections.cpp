/*
 * Finds the sections named word plus digits and lists them in number order. Each name's number is
 * reduced to digits without leading zeros, names that repeat in another letter case are dropped,
 * and the rest are sorted by number.
 */
#include "store/numbered_sections.h"

#include "store/ini_file.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace tov {
namespace {

// The number after word as digits without leading zeros; "" for other sections.
QString sectionNumber(const QString& section, const QString& word)
{
    // The prefix matches in any letter case, and word alone with no digits is not numbered.
    if (!section.startsWith(word, Qt::CaseInsensitive) || section.size() == word.size())
        return {};
    QStringView digits = QStringView(section).sliced(word.size());
    if (!std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    // One zero is kept, so "TTS000" gives 0 and "TTS007" gives 7.
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.sliced(1);
    return digits.toString();
}

// Compared as numbers, however long a hand-edited number is.
bool lessNumber(const QString& a, const QString& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; }

} // namespace

QStringList numberedSections(const IniFile& table, const QString& word)
{
    QStringList names;
    table.sectionNames(names);
    QList<std::pair<QString, QString>> numbered; // number, name
    QSet<QString> seen;
    for (const QString& name : names) {
        const QString number = sectionNumber(name, word);
        // The first spelling in file order is kept for each folded name; "TTS1" and "TTS01" are
        // different names and both stay.
        if (!number.isEmpty() && !seen.contains(name.toCaseFolded())) {
            seen.insert(name.toCaseFolded());
            numbered.append({number, name});
        }
    }
    // A stable sort keeps file order among equal numbers such as "TTS01" and "TTS1".
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& a, const auto& b) { return lessNumber(a.first, b.first); });
    QStringList sections;
    for (const auto& [number, name] : numbered)
        sections.append(name);
    return sections;
}

} // namespace tov
