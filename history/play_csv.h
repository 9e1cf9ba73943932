#pragma once

#include "history/history_database.h"
#include "history/play_record.h"

#include <QByteArray>
#include <QStringList>

namespace tov {

// The play history as CSV in UTF-8, one line per row, lines ending in CR LF, fields quoted
// where they hold a comma, a quote or a line break.
namespace play_csv {

QByteArray rowsHeader();
QByteArray rowLine(const PlayRecord& row);
QByteArray totalsHeader();
QByteArray totalLine(const PlayTotal& total);
// Spreadsheet programs of Chinese offices read a file as UTF-8 only after this mark.
inline constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace play_csv
} // namespace tov
