/*
 * Serves `--report`: it parses FROM and UNTIL into a half-open span and prints the history file of
 * the given folder as CSV, header first. The file is opened read-only and is never created. A
 * missing file gives only the header and exit code 0; a failed read writes a message to errors and
 * returns 1.
 */
#include "history/history_report.h"

#include "history/history_database.h"
#include "history/history_store.h"
#include "history/play_csv.h"

#include <QFileInfo>
#include <QIODevice>

namespace tov {
namespace {

// The first moment after the given day or second.
std::optional<QDateTime> moment(const QString& text, bool untilEnd)
{
    // A full second is tried first and then a bare day. untilEnd moves to the next second or the
    // next midnight, so UNTIL includes all of it; the same day for FROM and UNTIL spans from its
    // midnight to the next one.
    const QDateTime second = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (second.isValid())
        return untilEnd ? second.addSecs(1) : second;
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (day.isValid())
        return day.startOfDay().addDays(untilEnd ? 1 : 0);
    return std::nullopt;
}

} // namespace

std::optional<HistoryReport> HistoryReport::fromArguments(const QString& folder, const QString& from,
                                                          const QString& until, bool totals)
{
    const std::optional<QDateTime> start = moment(from, false);
    const std::optional<QDateTime> end = moment(until, true);
    // An unparsable or empty span gives no report; an UNTIL before FROM also fails.
    if (!start || !end || *end <= *start)
        return std::nullopt;
    return HistoryReport{folder, *start, *end, totals};
}

int HistoryReport::print(QIODevice& out, QIODevice& errors) const
{
    const QString path = folder + QLatin1Char('/') + HistoryStore::kFileName;
    // The header is written before the file is checked, so every output begins with it.
    out.write(totals ? play_csv::totalsHeader() : play_csv::rowsHeader());
    if (!QFileInfo::exists(path))
        return 0; // nothing has played yet
    HistoryDatabase db;
    bool read = db.open(path, true) == HistoryDatabase::Opened::Ok;
    if (read && totals) {
        const QList<PlayTotal> sums = db.totals(from, until);
        // Only error() shows whether the totals were read in full.
        read = db.error().isEmpty();
        for (const PlayTotal& total : sums)
            out.write(play_csv::totalLine(total));
    } else if (read) {
        read = db.forEachRow(from, until, [&out](const PlayRecord& row) { out.write(play_csv::rowLine(row)); });
    }
    if (!read)
        errors.write(QStringLiteral("tovplayer: cannot read %1: %2\n").arg(path, db.error()).toUtf8());
    return read ? 0 : 1;
}

} // namespace tov
