#pragma once

#include "history/history_database.h"
#include "history/play_record.h"

#include <QList>
#include <QString>

namespace tov {

// One column of the history as the window and the CSV files show it: its title and its text
// for a row. Adding a column is one line in the list.
template <class Row>
struct HistoryColumn {
    QString title;
    QString (*text)(const Row&);
};

const QList<HistoryColumn<PlayRecord>>& playColumns();
const QList<HistoryColumn<PlayTotal>>& totalColumns();

} // namespace tov
