#pragma once

#include <QDateTime>
#include <QString>

#include <limits>

namespace tov {

// Which rows of the history are asked for.
struct PlayFilter {
    QDateTime from;         // included
    QDateTime until;        // excluded
    QString kind{};         // empty: every kind
    QString nameContains{}; // empty: every name
};

// A row's place in start order, so the next page starts right after it.
struct PlayRowKey {
    qint64 startUtc = std::numeric_limits<qint64>::min();
    qint64 rowid = std::numeric_limits<qint64>::min();
};

} // namespace tov
