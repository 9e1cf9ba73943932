/*
 * Tests HistoryDatabase, the SQLite store of play records: fields and local-time offsets survive a
 * round trip, searches and deletions use a half-open range on start times, totals are grouped,
 * older files without a gain column still work, and failed opens are classified. The fixture opens
 * a fresh h.db before each test, and most checks read rows back either through forEachRow or
 * through the separate rowsOnDisk helper. The older-file test builds its table with raw sqlite3
 * calls, so the schema it starts from is fixed by the test and not by HistoryDatabase.
 */
#include "history/history_database.h"

#include "tests/history/history_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace tov {
namespace {

// The end is always start plus seconds, so rows built here have a consistent duration; the kind
// and outcome are those of a task item that played to the end.
PlayRecord played(const QDateTime& start, qint64 seconds, const QString& name, const QString& item = {})
{
    return {.start = start,
            .end = start.addSecs(seconds),
            .seconds = seconds,
            .kind = play_kind::kTaskItem,
            .name = name,
            .item = item,
            .outcome = play_outcome::kPlayed};
}

class HistoryDatabaseTest : public ::testing::Test {
protected:
    // ASSERT stops the test if the open fails, so no test runs against a closed database, and the
    // error text is printed.
    void SetUp() override { ASSERT_EQ(db.open(path()), HistoryDatabase::Opened::Ok) << db.error().toStdString(); }
    QString path() const { return dir.filePath(QStringLiteral("h.db")); }

    // Gathers every row whose start falls in [from, until) through the callback; a false return
    // from forEachRow fails the test but still returns what was collected.
    QList<PlayRecord> between(const QDateTime& from, const QDateTime& until)
    {
        QList<PlayRecord> rows;
        EXPECT_TRUE(db.forEachRow(from, until, [&rows](const PlayRecord& r) { rows.append(r); }));
        return rows;
    }

    QTemporaryDir dir;
    HistoryDatabase db;
};

TEST_F(HistoryDatabaseTest, keepsEveryFieldWithTheOffsetOfItsLocalTime)
{
    // The same moment seen in Beijing and after the computer moved to UTC.
    const QDateTime beijing(QDate(2026, 12, 14), QTime(9, 0, 5), Qt::OffsetFromUTC, 8 * 3600);
    PlayRecord row = played(beijing, 42, QStringLiteral("早间音乐"), QStringLiteral("/音乐/一.mp3"));
    row.outcome = play_outcome::kFailed;
    row.reason = play_reason::kMissingFile;
    ASSERT_TRUE(db.insert({row}));

    // Read back through the separate helper, so the check sees what the file holds and not what
    // this connection keeps in memory.
    const QList<PlayRecord> rows = testing::rowsOnDisk(path());
    ASSERT_EQ(rows.size(), 1);
    const PlayRecord& back = rows.first();
    // The +08:00 offset comes back as written; the end is 09:00:05 plus 42 s, which is 09:00:47.
    EXPECT_EQ(back.start.toString(Qt::ISODate), QStringLiteral("2026-12-14T09:00:05+08:00"));
    EXPECT_EQ(back.end.toString(Qt::ISODate), QStringLiteral("2026-12-14T09:00:47+08:00"));
    EXPECT_EQ(back.seconds, 42);
    EXPECT_EQ(back.kind, play_kind::kTaskItem);
    EXPECT_EQ(back.name, QStringLiteral("早间音乐"));
    EXPECT_EQ(back.item, QStringLiteral("/音乐/一.mp3"));
    EXPECT_EQ(back.outcome, play_outcome::kFailed);
    EXPECT_EQ(back.reason, play_reason::kMissingFile);
}

// A file written before rows had a gain: the writer adds the column and keeps the old rows
// without one; a report reads the old file as it is.
TEST(HistoryDatabase, aFileOfAnOlderReleaseGetsTheGainColumn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &old), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(old,
                           "CREATE TABLE plays (start_utc INTEGER NOT NULL, start_offset INTEGER NOT NULL,"
                           " end_utc INTEGER NOT NULL, end_offset INTEGER NOT NULL, seconds INTEGER NOT NULL,"
                           " kind TEXT NOT NULL, name TEXT NOT NULL, item TEXT NOT NULL, outcome TEXT NOT NULL,"
                           " reason TEXT NOT NULL);"
                           "INSERT INTO plays VALUES (1797210000, 28800, 1797210030, 28800, 30, '影音任务', '早间',"
                           " 'a.mp3', '播完', '');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The old file holds one row starting at epoch 1797210000 with a +8 h offset and no gain
    // column.
    sqlite3_close(old);

    // The window starts 10000 s before the old row and lasts one day, so it covers both the old
    // row and the one inserted 60 s later.
    const QDateTime from = QDateTime::fromSecsSinceEpoch(1797200000);
    const QDateTime until = from.addDays(1);
    const auto read = [&](bool readOnly) {
        HistoryDatabase db;
        EXPECT_EQ(db.open(path, readOnly), HistoryDatabase::Opened::Ok) << db.error().toStdString();
        QList<PlayRecord> rows;
        EXPECT_TRUE(db.forEachRow(from, until, [&rows](const PlayRecord& r) { rows.append(r); }));
        return rows;
    };
    // The read-only open must read a table without a gain column and report the gain as absent.
    const QList<PlayRecord> asItWas = read(true);
    ASSERT_EQ(asItWas.size(), 1);
    EXPECT_EQ(asItWas[0].name, QStringLiteral("早间"));
    EXPECT_EQ(asItWas[0].gain, std::nullopt);

    {
        HistoryDatabase db;
        ASSERT_EQ(db.open(path), HistoryDatabase::Opened::Ok) << db.error().toStdString();
        PlayRecord evened = asItWas[0];
        evened.start = evened.start.addSecs(60);
        evened.gain = -4.5;
        ASSERT_TRUE(db.insert({evened})) << db.error().toStdString();
    }
    const QList<PlayRecord> rows = read(false);
    ASSERT_EQ(rows.size(), 2);
    // The old row keeps no gain, while the new one keeps -4.5; the expected order puts the earlier
    // row first.
    EXPECT_EQ(rows[0].gain, std::nullopt);
    EXPECT_EQ(rows[1].gain, std::optional(-4.5));
}

TEST_F(HistoryDatabaseTest, findsRowsByTheirStartFromIncludedUntilExcluded)
{
    const QDateTime nine(QDate(2026, 12, 14), QTime(9, 0));
    // The rows start at -1 s, 0 s, 59 s and 60 s from nine, so both edges of the range are tested.
    ASSERT_TRUE(db.insert({played(nine.addSecs(-1), 1, "before"), played(nine, 1, "first"),
                           played(nine.addSecs(59), 1, "last"), played(nine.addSecs(60), 1, "after")}));
    QStringList names;
    for (const PlayRecord& r : between(nine, nine.addSecs(60)))
        names << r.name;
    EXPECT_EQ(names, QStringList({"first", "last"}));
}

TEST_F(HistoryDatabaseTest, totalsCountTimesAndSecondsPerKindAndName)
{
    const QDateTime nine(QDate(2026, 12, 14), QTime(9, 0));
    PlayRecord announced = played(nine, 7, "a");
    announced.kind = play_kind::kAnnouncement;
    // Hour one has task item a twice (10 + 15 = 25 s), b once (40 s) and an announcement a (7 s).
    // The a of the next day lies outside the range.
    ASSERT_TRUE(db.insert({played(nine, 10, "a"), played(nine.addSecs(10), 15, "a"), played(nine.addSecs(30), 40, "b"),
                           announced, played(nine.addDays(1), 99, "a")}));
    const QList<PlayTotal> totals = db.totals(nine, nine.addSecs(3600));
    // Three groups, because the same name under a different kind is totalled apart; the expected
    // order follows falling seconds: 40, 25, 7.
    ASSERT_EQ(totals.size(), 3);
    const auto expect = [&](int at, const QString& kind, const QString& name, qint64 times, qint64 seconds) {
        EXPECT_EQ(totals[at].kind, kind) << at;
        EXPECT_EQ(totals[at].name, name) << at;
        EXPECT_EQ(totals[at].times, times) << at;
        EXPECT_EQ(totals[at].seconds, seconds) << at;
    };
    expect(0, play_kind::kTaskItem, "b", 1, 40);
    expect(1, play_kind::kTaskItem, "a", 2, 25);
    expect(2, play_kind::kAnnouncement, "a", 1, 7);
}

TEST_F(HistoryDatabaseTest, removesOnlyRowsStartedBeforeTheLimit)
{
    const QDateTime midnight(QDate(2026, 12, 14), QTime(0, 0));
    // One row starts a second before the limit and one exactly at it; only the strictly earlier
    // row is removed.
    ASSERT_TRUE(db.insert({played(midnight.addSecs(-1), 5, "old"), played(midnight, 5, "kept")}));
    ASSERT_TRUE(db.removeStartedBefore(midnight));
    const QList<PlayRecord> rows = testing::rowsOnDisk(path());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().name, QStringLiteral("kept"));
}

TEST(HistoryDatabase, aFileThatIsNoDatabaseIsToldApartFromOneThatCannotBeOpened)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.db"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' give a file that exists and can be read but is not SQLite, which is
    // reported as NotADatabase and not as Failed.
    f.write(QByteArray(4096, 'x'));
    f.close();
    HistoryDatabase db;
    EXPECT_EQ(db.open(garbage), HistoryDatabase::Opened::NotADatabase);
    EXPECT_EQ(db.open(dir.filePath(QStringLiteral("no/such/folder.db"))), HistoryDatabase::Opened::Failed);
    // A report opens read-only and creates nothing.
    EXPECT_EQ(db.open(dir.filePath(QStringLiteral("missing.db")), true), HistoryDatabase::Opened::Failed);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

} // namespace
} // namespace tov
