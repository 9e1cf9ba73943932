/*
 * Writes a filter's history as CSV to any QIODevice: first the byte order mark and the header,
 * then the rows or totals read over a read-only connection. Rows go straight from the database to
 * the device. After a write fails, later writes are skipped but reading goes on; a read failure's
 * message takes priority over the device's.
 */
#include "history/history_export.h"

#include "history/history_database.h"
#include "history/play_csv.h"

#include <QFileInfo>
#include <QIODevice>

namespace tov {

bool exportHistoryCsv(const QString& databasePath, const PlayFilter& filter, bool totals, QIODevice& out,
                      QString& error)
{
    bool written = out.write(play_csv::kByteOrderMark) >= 0
                   && out.write(totals ? play_csv::totalsHeader() : play_csv::rowsHeader()) >= 0;
    if (!written) {
        error = out.errorString();
        return false;
    }
    // A missing file counts as success and leaves only the header, so no file is created.
    if (!QFileInfo::exists(databasePath))
        return true;
    HistoryDatabase db;
    bool read = db.open(databasePath, true) == HistoryDatabase::Opened::Ok;
    if (read && totals) {
        for (const PlayTotal& total : db.totals(filter))
            written = written && out.write(play_csv::totalLine(total)) >= 0;
        // totals() signals trouble only in error(), which is empty on this new connection unless
        // it failed.
        read = db.error().isEmpty();
    } else if (read) {
        read = db.forEachRow(filter, {}, -1, [&out, &written](const PlayRecord& row, const PlayRowKey&) {
            written = written && out.write(play_csv::rowLine(row)) >= 0;
        });
    }
    if (!read)
        error = db.error();
    else if (!written)
        error = out.errorString();
    return read && written;
}

} // namespace tov
