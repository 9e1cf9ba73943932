/*
 * Tests the play history window against a history database file in a temporary folder. The fixture
 * writes three plays, two on the simulated clock's day and one the day before, and builds a window
 * on that file with a simulated clock and scripted dialogs. Each test calls open(), then reads the
 * window's tables through their models, switches tabs, types a name filter, or queues file names
 * for export to check the CSV it writes and the message shown when writing fails.
 */
#include "history/history_database.h"
#include "history/ui/play_history_window.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov {
namespace {

// The end is derived from start plus seconds, so a 5 s play from 09:00:00 ends at 09:00:05.
PlayRecord played(const QDateTime& start, qint64 seconds, const QString& name)
{
    return {.start = start,
            .end = start.addSecs(seconds),
            .seconds = seconds,
            .kind = play_kind::kTaskItem,
            .name = name,
            .item = QStringLiteral("/音乐/a.mp3"),
            .outcome = play_outcome::kPlayed,
            .reason = {}};
}

// The window on a small history: it opens on the clock's day, sums per name only once its tab
// is looked at, and exports what the tab shows.
class PlayHistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HistoryDatabase db;
        ASSERT_EQ(db.open(path()), HistoryDatabase::Opened::Ok);
        // The clock reads 10:00, so these rows start at 09:00 and 09:30 on 2026-12-14, while the 7
        // s row falls on the day before and is not part of the day the window opens on.
        ASSERT_TRUE(db.insert({played(today.addSecs(-3600), 5, QStringLiteral("早间")),
                               played(today.addDays(-1), 7, QStringLiteral("早间")),
                               played(today.addSecs(-1800), 9, QStringLiteral("晚间"))}));
    }
    QString path() const { return dir.filePath(QStringLiteral("h.db")); }
    QAbstractItemModel* shown(const char* table) const
    {
        return window.findChild<QTableView*>(QLatin1String(table))->model();
    }
    // Rows are read in a loop because the model may load them lazily, and rowCount counts only the
    // rows fetched so far.
    QStringList column(const char* table, int at) const
    {
        QAbstractItemModel* model = shown(table);
        while (model->canFetchMore({}))
            model->fetchMore({});
        QStringList texts;
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, at).data().toString();
        return texts;
    }

    QTemporaryDir dir;
    // These members must stay declared before window, whose initializer uses path(), clock and
    // dialogs; the window is built before SetUp fills the file, so it only reads it at open().
    const QDateTime today{QDate(2026, 12, 14), QTime(10, 0)};
    platform::SimClock clock{today};
    platform::ScriptedDialogs dialogs;
    PlayHistoryWindow window{{.databasePath = path(), .clock = clock, .dialogs = dialogs}};
};

TEST_F(PlayHistoryWindowTest, opensOnTodayAndSumsPerNameOnceItsTabShowsFollowingTheFilter)
{
    window.open();
    EXPECT_EQ(column("tblPlays", 5), QStringList({"早间", "晚间"}));
    // The totals table stays empty until its tab is made current.
    EXPECT_EQ(shown("tblPlayTotals")->rowCount(), 0) << "summed before anyone looked";

    window.findChild<QTabWidget*>(QStringLiteral("tabPlayHistory"))->setCurrentIndex(1);
    // Each name appears once with the 7 s row of the day before left out, as the export case below
    // shows with 早间 at 1 play, 5 s.
    EXPECT_EQ(column("tblPlayTotals", 1), QStringList({"晚间", "早间"}));
    window.findChild<QLineEdit*>(QStringLiteral("txtHistoryName"))->setText(QStringLiteral("早"));
    EXPECT_EQ(column("tblPlayTotals", 1), QStringList({"早间"}));
    EXPECT_EQ(column("tblPlays", 5), QStringList({"早间"}));
}

TEST_F(PlayHistoryWindowTest, exportsTheTabShownAndNamesAFileItCannotWrite)
{
    window.open();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabPlayHistory"));
    auto* exportButton = window.findChild<QPushButton*>(QStringLiteral("cmdHistoryExport"));
    struct Case {
        int tab;
        QByteArray start;
    } cases[] = {
        {0, QByteArray("\xEF\xBB\xBF") + "开始,结束,UTC偏移,秒数,类别,名称,文件或文字,结果,原因,增益dB\r\n2026-12-14 09:00:00,"},
        {1, QByteArray("\xEF\xBB\xBF") + "类别,名称,次数,秒数\r\n影音任务,晚间,1,9\r\n影音任务,早间,1,5\r\n"},
    };
    for (const Case& c : cases) {
        tabs->setCurrentIndex(c.tab);
        const QString file = dir.filePath(QStringLiteral("out%1.csv").arg(c.tab));
        // The queued name is what the scripted save dialog hands back to the export.
        dialogs.queueFiles({file});
        exportButton->click();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.tab;
        EXPECT_TRUE(written.readAll().startsWith(c.start)) << c.tab;
    }
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());

    // The folder gone does not exist, so writing fails and exactly one message must name the path.
    dialogs.queueFiles({dir.filePath(QStringLiteral("gone/out.csv"))});
    exportButton->click();
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(dialogs.messageTexts().first().contains(QStringLiteral("gone/out.csv")));
}

} // namespace
} // namespace tov
