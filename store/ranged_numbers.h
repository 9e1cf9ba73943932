#pragma once

#include "store/ini_file.h"
#include "store/number_range.h"
#include "store/stored_value.h"

#include <QLatin1String>
#include <QStringList>

namespace tov {

// A record's whole number under its INI key, and what the editor lets it be.
template <typename Record>
struct RangedNumber {
    QLatin1String key;
    StoredNumber Record::*field;
    NumberRange range;
};

// Each hand-edited number out of its range is put back in range, in the record and at once in
// its section, so it is corrected, and told, once. Returns what changed, one
// "KEY=found超出范围min～max，已改为new" for each.
template <typename Record, std::size_t N>
QStringList correctRanges(Record& record, const RangedNumber<Record> (&numbers)[N], IniFile& table,
                          const QString& section)
{
    QStringList corrections;
    for (const RangedNumber<Record>& n : numbers) {
        const QString found = (record.*n.field).text();
        const std::optional<QString> corrected = correctedNumber(found, n.range);
        if (!corrected)
            continue;
        corrections << QStringLiteral("%1=%2超出范围%3～%4，已改为%5")
                           .arg(QString(n.key), found.left(20), QString::number(n.range.min),
                                QString::number(n.range.max), *corrected);
        record.*n.field = *corrected;
        table.writeString(section, n.key, *corrected);
    }
    return corrections;
}

} // namespace tov
