// A year of play history of a busy station: how long the writer takes for it, how big the file
// grows, and how fast a day's report and a month's totals come back.
// Usage: history_bench [ROWS_PER_DAY]   (default 13700: about 5 million rows a year)
#include "bench/timing.h"
#include "history/history_database.h"
#include "history/play_csv.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace tov;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int perDay = argc > 1 ? std::atoi(argv[1]) : 13700;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.db"));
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
    return 0;
}
