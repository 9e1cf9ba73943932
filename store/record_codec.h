#pragma once

#include "store/ini_file.h"
#include "store/numbered_sections.h"

#include <QLatin1String>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

namespace tov {

// How a stored value is read: cut as every value is, or whole for names and paths that a cut
// would turn into another file's.
enum class ValueRead { Cut, Whole };

// One key of a record's section: its INI key, and the member that holds the stored text.
template <typename Record>
struct RecordKey {
    QLatin1String key;
    QString (*text)(const Record&);
    void (*setText)(Record&, const QString&);
    ValueRead read = ValueRead::Cut;
};

namespace detail {

inline const QString& storedText(const QString& value) { return value; }
template <typename Value>
const QString& storedText(const Value& value)
{
    return value.text();
}

template <typename>
struct MemberOf;
template <typename Record, typename Field>
struct MemberOf<Field Record::*> {
    using RecordType = Record;
    using FieldType = Field;
};

} // namespace detail

// The key of member, a QString or a typed value built from and giving back its stored text.
template <auto member>
RecordKey<typename detail::MemberOf<decltype(member)>::RecordType> storedAs(QLatin1String key,
                                                                            ValueRead read = ValueRead::Cut)
{
    using Record = typename detail::MemberOf<decltype(member)>::RecordType;
    using Field = typename detail::MemberOf<decltype(member)>::FieldType;
    return {key, [](const Record& r) { return QString(detail::storedText(r.*member)); },
            [](Record& r, const QString& text) { r.*member = Field(text); }, read};
}

template <typename Record, std::size_t N>
using KeyTable = std::array<RecordKey<Record>, N>;

// The records of sections, from one look at the file; a missing key reads as "".
template <typename Record, std::size_t N>
QList<Record> readRecords(const IniFile& file, const QStringList& sections, const KeyTable<Record, N>& keys)
{
    QStringList names;
    for (const RecordKey<Record>& k : keys)
        names.append(k.key);
    QList<Record> records;
    records.reserve(sections.size());
    for (const QStringList& values : file.readWholes(sections, names)) {
        Record& record = records.emplace_back();
        for (std::size_t k = 0; k < N; ++k) {
            const QString& value = values[qsizetype(k)];
            keys[k].setText(record, keys[k].read == ValueRead::Whole ? value : IniFile::cutToSize(value));
        }
    }
    return records;
}

template <typename Record, std::size_t N>
Record readRecord(const IniFile& file, const QString& section, const KeyTable<Record, N>& keys)
{
    return readRecords(file, {section}, keys).constFirst();
}

// Every section named word + a number, in number order, with its record.
template <typename Record>
struct NumberedRecords {
    QStringList sections;
    QList<Record> records;
};

template <typename Record, std::size_t N>
NumberedRecords<Record> readNumberedTable(const IniFile& file, const QString& word, const KeyTable<Record, N>& keys)
{
    NumberedRecords<Record> table;
    table.sections = numberedSections(file, word);
    table.records = readRecords(file, table.sections, keys);
    return table;
}

// The record's keys and stored texts in the table's order.
template <typename Record, std::size_t N>
QList<QPair<QString, QString>> recordEntries(const Record& record, const KeyTable<Record, N>& keys)
{
    QList<QPair<QString, QString>> entries;
    entries.reserve(qsizetype(N));
    for (const RecordKey<Record>& k : keys)
        entries.append({k.key, k.text(record)});
    return entries;
}

// The records as sections word1 … wordN in their order, for one write of the whole file.
template <typename Record, std::size_t N>
IniTable numberedTable(const QString& word, const QList<Record>& records, const KeyTable<Record, N>& keys)
{
    IniTable table;
    for (qsizetype i = 0; i < records.size(); ++i)
        table.addSection(word + QString::number(i + 1)).entries = recordEntries(records[i], keys);
    return table;
}

} // namespace tov
