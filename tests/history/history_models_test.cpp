/*
 * Checks the history table models, the totals model and the CSV export against a real SQLite file
 * in a temporary folder. SetUp writes six rows: one the day before, four on the day of kNine at
 * 09:00:00, 09:00:40, 09:01:00 and 09:01:10, and one the day after. Each test then reads them back
 * through HistoryRowsModel, which fills page by page through canFetchMore and fetchMore, through
 * HistoryTotalsModel, or through exportHistoryCsv, with a PlayFilter that dayOf builds. The models
 * take a file path, not an open database, so missing and broken files are tested the same way.
 */
#include "history/history_database.h"
#include "history/history_export.h"
#include "history/history_rows_model.h"
#include "history/history_totals_model.h"

#include "tests/qt_printers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov {
namespace {

// 09:00 on a fixed day at a fixed offset of 8 × 3600 = 28800 seconds, which the rows show as
// +08:00.
const QDateTime kNine(QDate(2026, 12, 14), QTime(9, 0), Qt::OffsetFromUTC, 8 * 3600);

// A played row that lasts the given seconds, e.g. kNine with 30 gives 09:00:00 to 09:00:30; the
// item defaults to one audio path.
PlayRecord row(const QDateTime& start, qint64 seconds, const QString& kind, const QString& name,
               const QString& item = QStringLiteral("/音乐/a.mp3"))
{
    return {.start = start,
            .end = start.addSecs(seconds),
            .seconds = seconds,
            .kind = kind,
            .name = name,
            .item = item,
            .outcome = play_outcome::kPlayed,
            .reason = {}};
}

PlayFilter dayOf(const QDateTime& t, const QString& kind = {}, const QString& name = {})
{
    // Midnight is taken in t's own offset, so the range is t's calendar day whatever zone the
    // machine is in.
    const QDateTime midnight(t.date(), QTime(0, 0), Qt::OffsetFromUTC, t.offsetFromUtc());
    // An empty kind or name puts no limit on that field, as the first case of the filter test
    // shows by getting all four rows of the day.
    return {.from = midnight, .until = midnight.addDays(1), .kind = kind, .nameContains = name};
}

// A small history in a real database file, read as the window reads it.
class HistoryModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HistoryDatabase db;
        ASSERT_EQ(db.open(path()), HistoryDatabase::Opened::Ok);
        // The rows of the day before and the day after fall outside dayOf(kNine) and show only in
        // wider ranges; "午间早间" contains "早间", so a search for 早间 finds it too; "100%_通知" holds the
        // characters % and _.
        ASSERT_TRUE(db.insert({row(kNine.addDays(-1), 5, play_kind::kTaskItem, QStringLiteral("早间")),
                               row(kNine, 30, play_kind::kTaskItem, QStringLiteral("早间")),
                               row(kNine.addSecs(40), 10, play_kind::kTaskItem, QStringLiteral("午间早间")),
                               row(kNine.addSecs(60), 6, play_kind::kAnnouncement, QStringLiteral("早间"),
                                   QStringLiteral("请注意")),
                               row(kNine.addSecs(70), 4, play_kind::kAnnouncement, QStringLiteral("100%_通知")),
                               row(kNine.addDays(1), 5, play_kind::kTaskItem, QStringLiteral("早间"))}));
    }
    // The fixture owns dir, so each test gets a new empty folder and its own file.
    QString path() const { return dir.filePath(QStringLiteral("h.db")); }

    // Every row the model gives, fetching as a view scrolling to the end would.
    static QStringList shown(HistoryRowsModel& model, int column)
    {
        // Fetching until the model says no more makes the list cover every page, not only the
        // first.
        while (model.canFetchMore({}))
            model.fetchMore({});
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts << model.index(r, column).data().toString();
        return texts;
    }

    QTemporaryDir dir;
};

// Column numbers follow the order of the headings checked below: start first, name sixth.
constexpr int kStartColumn = 0;
constexpr int kNameColumn = 5;

TEST_F(HistoryModelsTest, rowsOfTheRangeByKindAndByAPartOfTheName)
{
    struct Case {
        const char* kind;
        const char* name;
        QStringList starts;
    } cases[] = {
        {"", "", {"09:00:00", "09:00:40", "09:01:00", "09:01:10"}},
        {"播音任务", "", {"09:01:00", "09:01:10"}},
        {"", "早间", {"09:00:00", "09:00:40", "09:01:00"}},
        {"影音任务", "早间", {"09:00:00", "09:00:40"}},
        {"", "午间", {"09:00:40"}},
        // Taken as it stands, not as a pattern.
        {"", "%_", {"09:01:10"}},
        {"", "_", {"09:01:10"}},
        {"", "'; DROP TABLE plays; --", {}},
        {"字幕", "", {}},
    };
    HistoryRowsModel model(path());
    for (const Case& c : cases) {
        // One model serves every case, so each show must drop the rows of the filter before it.
        model.show(dayOf(kNine, QString::fromUtf8(c.kind), QString::fromUtf8(c.name)));
        QStringList times;
        for (const QString& start : shown(model, kStartColumn))
            times << start.mid(11);
        EXPECT_EQ(times, c.starts) << c.kind << " " << c.name;
        EXPECT_TRUE(model.error().isEmpty()) << model.error().toStdString();
    }
    // Run after every filter above, including the one that reads like SQL, so a changed table
    // would show here.
    model.show(dayOf(kNine));
    EXPECT_EQ(shown(model, kStartColumn).size(), 4) << "the odd name left the table as it was";
}

TEST_F(HistoryModelsTest, showsEveryFieldOfARowUnderTheColumnsOfTheReport)
{
    HistoryRowsModel model(path());
    // Only one announcement of the day has a name containing 早间: the one at 09:01:00 with the text
    // 请注意.
    model.show(dayOf(kNine, play_kind::kAnnouncement, QStringLiteral("早间")));
    ASSERT_EQ(shown(model, 0).size(), 1);
    QStringList titles;
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c) {
        titles << model.headerData(c, Qt::Horizontal).toString();
        texts << model.index(0, c).data().toString();
    }
    // Ten columns; the row has no reason and no gain, so its last two fields are empty.
    EXPECT_EQ(titles.join(QLatin1Char(',')), QStringLiteral("开始,结束,UTC偏移,秒数,类别,名称,文件或文字,结果,原因,增益dB"));
    EXPECT_EQ(texts.join(QLatin1Char(',')),
              QStringLiteral("2026-12-14 09:01:00,2026-12-14 09:01:06,+08:00,6,播音任务,早间,请注意,播完,,"));
}

TEST_F(HistoryModelsTest, readsAPageAtATimeAndGoesOnAfterTheLastRowOfAPage)
{
    // Seven rows share each second, so a page ends inside a second: the next page must neither
    // repeat nor skip the rest of it.
    const int count = HistoryRowsModel::kPageRows * 2 + 7;
    QList<PlayRecord> many;
    for (int i = 0; i < count; ++i)
        many.append(row(kNine.addSecs(3600 + i / 7), 1, play_kind::kAdvertPicture, QStringLiteral("图%1").arg(i)));
    HistoryDatabase db;
    ASSERT_EQ(db.open(path()), HistoryDatabase::Opened::Ok);
    ASSERT_TRUE(db.insert(many));

    HistoryRowsModel model(path());
    model.show(dayOf(kNine, play_kind::kAdvertPicture));
    // show alone reads nothing; rows appear only once fetchMore is called.
    EXPECT_EQ(model.rowCount(), 0) << "nothing is read before the view asks";
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    // One fetch adds exactly one page.
    EXPECT_EQ(model.rowCount(), HistoryRowsModel::kPageRows);
    EXPECT_TRUE(model.canFetchMore({}));

    const QStringList names = shown(model, kNameColumn);
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected << QStringLiteral("图%1").arg(i);
    // Names like 图10 would sort before 图2 as text, so this order shows the rows keep their
    // insertion order, page after page.
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(model.canFetchMore({}));
}

TEST_F(HistoryModelsTest, aMissingFileShowsAnEmptyTableAndCreatesNothing)
{
    // The model must neither show an error nor create this file.
    const QString missing = dir.filePath(QStringLiteral("none.db"));
    HistoryRowsModel rows(missing);
    rows.show(dayOf(kNine));
    HistoryTotalsModel totals(missing);
    totals.show(dayOf(kNine));
    EXPECT_FALSE(rows.canFetchMore({}));
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(totals.rowCount(), 0);
    EXPECT_TRUE(rows.error().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(HistoryModelsTest, aFileThatIsNoDatabaseShowsNoRowsAndSaysWhy)
{
    const QString broken = dir.filePath(QStringLiteral("broken.db"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of one letter: a file that exists but is no SQLite database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    HistoryRowsModel model(broken);
    model.show(dayOf(kNine));
    EXPECT_FALSE(model.canFetchMore({}));
    // Unlike a missing file, this one gives an error text.
    EXPECT_FALSE(model.error().isEmpty());
}

TEST_F(HistoryModelsTest, totalsPerKindAndNameOfTheFilteredRows)
{
    HistoryTotalsModel model(path());
    const auto table = [&model] {
        QStringList lines;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList fields;
            for (int c = 0; c < model.columnCount(); ++c)
                fields << model.index(r, c).data().toString();
            lines << fields.join(QLatin1Char(','));
        }
        return lines;
    };
    // Each group on the day has one row, so counts are 1 and the seconds are those of the row.
    model.show(dayOf(kNine));
    EXPECT_EQ(table(), QStringList({"影音任务,早间,1,30", "影音任务,午间早间,1,10", "播音任务,早间,1,6",
                                    "播音任务,100%_通知,1,4"}));
    // No kind, from the day before to two days after: all six rows are in range, and the three
    // 影音任务 早间 rows give 5 + 30 + 5 = 40 seconds.
    model.show({.from = kNine.addDays(-1), .until = kNine.addDays(2), .nameContains = QStringLiteral("早间")});
    EXPECT_EQ(table(), QStringList({"影音任务,早间,3,40", "影音任务,午间早间,1,10", "播音任务,早间,1,6"}));
    model.show(dayOf(kNine, play_kind::kAnnouncement));
    // Only the two announcements of the day remain.
    EXPECT_EQ(table(), QStringList({"播音任务,早间,1,6", "播音任务,100%_通知,1,4"}));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("次数"));
}

TEST_F(HistoryModelsTest, exportWritesTheMarkTheHeaderAndQuotedFieldsInUtf8)
{
    HistoryDatabase db;
    ASSERT_EQ(db.open(path()), HistoryDatabase::Opened::Ok);
    // A row whose name holds a comma and quotes and whose text holds a comma and a newline; the
    // filter on 甲 picks only it.
    ASSERT_TRUE(db.insert({row(kNine.addSecs(120), 3, play_kind::kAnnouncement, QStringLiteral("通知,\"甲\""),
                               QStringLiteral("请注意,\n谢谢"))}));
    struct Case {
        bool totals;
        QByteArray bytes;
    } cases[] = {
        {false, QByteArray("\xEF\xBB\xBF") + "开始,结束,UTC偏移,秒数,类别,名称,文件或文字,结果,原因,增益dB\r\n"
                    "2026-12-14 09:02:00,2026-12-14 09:02:03,+08:00,3,播音任务,\"通知,\"\"甲\"\"\",\"请注意,\n谢谢\",播完,,\r\n"},
        {true, QByteArray("\xEF\xBB\xBF") + "类别,名称,次数,秒数\r\n播音任务,\"通知,\"\"甲\"\"\",1,3\r\n"},
    };
    for (const Case& c : cases) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QString error;
        // The same filter serves both cases; the totals flag alone chooses which table is written.
        EXPECT_TRUE(exportHistoryCsv(path(), dayOf(kNine, {}, QStringLiteral("甲")), c.totals, out, error)) << error.toStdString();
        EXPECT_EQ(out.data(), c.bytes) << c.totals;
    }
}

TEST_F(HistoryModelsTest, exportOfAMissingFileIsTheHeaderAlone)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    // A missing file still counts as a success, and the output is the mark and header line only.
    EXPECT_TRUE(exportHistoryCsv(dir.filePath(QStringLiteral("none.db")), dayOf(kNine), false, out, error));
    EXPECT_EQ(out.data(), QByteArray("\xEF\xBB\xBF") + "开始,结束,UTC偏移,秒数,类别,名称,文件或文字,结果,原因,增益dB\r\n");
}

} // namespace
} // namespace tov
