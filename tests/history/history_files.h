#pragma once

#include "history/history_database.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tov::testing {

// Every row of the history file at path, read as a report would read it.
inline QList<PlayRecord> rowsOnDisk(const QString& path)
{
    QList<PlayRecord> rows;
    HistoryDatabase db;
    if (db.open(path, true) == HistoryDatabase::Opened::Ok)
        db.forEachRow(QDateTime::fromSecsSinceEpoch(0), QDateTime(QDate(2200, 1, 1), QTime(0, 0)),
                      [&rows](const PlayRecord& row) { rows.append(row); });
    return rows;
}

} // namespace tov::testing
