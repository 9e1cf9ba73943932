#pragma once

#include <QList>
#include <QTime>

#include <algorithm>
#include <climits>
#include <utility>

namespace tov {

// Records in the order of their start time of day (a member `start` whose value() is a QTime).
// Stable: records of one second keep their order; an unreadable start sorts after every
// readable one. Each start is read once, not per comparison.
template <typename Record>
QList<Record> sortedByStart(const QList<Record>& records)
{
    QList<std::pair<int, qsizetype>> keys; // second of the day, position
    keys.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QTime start = records[i].start.value();
        keys.append({start.isValid() ? start.msecsSinceStartOfDay() / 1000 : INT_MAX, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Record> sorted;
    sorted.reserve(records.size());
    for (const auto& [start, i] : keys)
        sorted.append(records[i]);
    return sorted;
}

} // namespace tov
