// A year of play history of a busy station: how long the writer takes for it, how big the file
// grows, how fast a day's report and a month's totals come back, and how soon the window's
// table of a month has its first page.
// Usage: history_bench [ROWS_PER_DAY] [FOLDER]   (default 13700: about 5 million rows a year;
// with FOLDER the year stays there as its play history, for `--report` to read)
#include "bench/timing.h"
#include "history/history_database.h"
#include "history/history_rows_model.h"
#include "history/history_store.h"
#include "history/play_csv.h"

#include <QApplication>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

using namespace tov;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int perDay = argc > 1 ? std::atoi(argv[1]) : 13700;
    QTemporaryDir dir;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.path();
    const QString path = folder + QLatin1Char('/') + HistoryStore::kFileName;
    HistoryDatabase db;
    if (db.open(path) != HistoryDatabase::Opened::Ok)
        return 1;

    const QDateTime first(QDate(2026, 1, 1), QTime(0, 0));
    const QStringList names{QStringLiteral("早间音乐"), QStringLiteral("午间广告"), QStringLiteral("晚间通知")};
    qint64 rows = 0;
    bool written = true;
    const double writeMs = timedMs([&] {
        for (int day = 0; written && day < 365; ++day) {
            QList<PlayRecord> batch;
            batch.reserve(perDay);
            for (int i = 0; i < perDay; ++i) {
                const QDateTime start = first.addDays(day).addSecs(qint64(i) * 86400 / perDay);
                batch.append({start, start.addSecs(5), 5, play_kind::kAdvertPicture, names[i % names.size()],
                              QStringLiteral("/home/shop/pictures/sale%1.jpg").arg(i % 40), play_outcome::kPlayed, {}});
            }
            written = db.insert(batch);
            rows += batch.size();
        }
    });
    if (!written)
        return 1;
    std::printf("rows: %lld, written in %.0f ms (%.0f rows/s in one-day batches)\n", rows, writeMs,
                rows / (writeMs / 1000));
    std::printf("file size: %.1f MB\n", QFileInfo(path).size() / 1e6);

    const QDateTime day(QDate(2026, 6, 15), QTime(0, 0));
    qint64 bytes = 0;
    const double reportMs = timedMs([&] {
        db.forEachRow(day, day.addDays(1), [&bytes](const PlayRecord& r) { bytes += play_csv::rowLine(r).size(); });
    });
    std::printf("report of one day: %.0f ms (%lld bytes of CSV)\n", reportMs, bytes);
    qint64 names_ = 0;
    const double totalsMs = timedMs([&] { names_ = db.totals(day, day.addMonths(1)).size(); });
    std::printf("totals of one month: %.0f ms (%lld names)\n", totalsMs, names_);

    // As the window does: a connection of its own, read-only, and a table that reads the rows
    // it shows; timed until the table has drawn its first page.
    HistoryRowsModel model(path);
    QTableView table;
    table.resize(960, 480);
    table.setModel(&model);
    table.show();
    const PlayFilter month{.from = day, .until = day.addMonths(1)};
    const double firstPageMs = timedMs([&] {
        model.show(month);
        QApplication::processEvents();
        table.grab();
    });
    std::printf("window's table of one month, first page shown: %.1f ms (%d rows read)\n", firstPageMs,
                model.rowCount());
    // The worst first page: a name in no row, so the whole month is read to find that out.
    const double nowhereMs = timedMs([&] {
        model.show({.from = day, .until = day.addMonths(1), .nameContains = QStringLiteral("无此名称")});
        QApplication::processEvents();
        table.grab();
    });
    std::printf("window's table of one month by a name in no row: %.0f ms\n", nowhereMs);
    model.show(month);
    const double wholeMonthMs = timedMs([&] {
        while (model.canFetchMore({}))
            model.fetchMore({});
    });
    std::printf("window's table scrolled to the month's end: %.0f ms (%d rows)\n", wholeMonthMs, model.rowCount());
    return 0;
}
