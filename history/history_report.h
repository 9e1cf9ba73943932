#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class QIODevice;

namespace tov {

// `--report FROM UNTIL [--totals]`: the play history of a data folder as CSV, read without
// writing anything.
struct HistoryReport {
    QString folder;
    QDateTime from;  // included
    QDateTime until; // excluded
    bool totals = false;

    // "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss"; UNTIL takes in its whole day or second.
    static std::optional<HistoryReport> fromArguments(const QString& folder, const QString& from,
                                                      const QString& until, bool totals);
    // The exit code; what went wrong goes to errors.
    int print(QIODevice& out, QIODevice& errors) const;
};

} // namespace tov
