#pragma once

#include "history/play_filter.h"

#include <QString>

class QIODevice;

namespace tov {

// The rows or the totals a filter finds, as a CSV file for spreadsheet programs: UTF-8 after
// its byte order mark, the columns of `--report`. A missing database gives the header alone.
// False, with the cause in error, when the database cannot be read or out refuses the bytes.
bool exportHistoryCsv(const QString& databasePath, const PlayFilter& filter, bool totals, QIODevice& out,
                      QString& error);

} // namespace tov
