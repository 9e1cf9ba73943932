/*
 * Checks the history report of the command line. HistoryReport::fromArguments turns the from and
 * until texts into a range or refuses them. HistoryReportRun fills a history file in a temporary
 * folder, then runs the player executable with --data-dir and --report and compares its standard
 * output, its exit code and the folder's state before and after.
 */
#include "history/history_database.h"
#include "history/history_report.h"
#include "history/history_store.h"

#include "tests/qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov {
namespace {

TEST(HistoryReportArguments, takeADayOrASecondAndUntilTakesInItsWholeDayOrSecond)
{
    struct Case {
        const char* from;
        const char* until;
        const char* start; // "" when refused
        const char* end;
    } cases[] = {
        {"2026-12-14", "2026-12-14", "2026-12-14 00:00:00", "2026-12-15 00:00:00"},
        {"2026-12-14 09:00:00", "2026-12-14 09:30:00", "2026-12-14 09:00:00", "2026-12-14 09:30:01"},
        {"2026-12-14", "2026-12-31 23:59:59", "2026-12-14 00:00:00", "2027-01-01 00:00:00"},
        {"2026-12-15", "2026-12-14", "", ""},
        {"2026-12-14 9:00", "2026-12-15", "", ""},
        {"14.12.2026", "2026-12-15", "", ""},
    };
    for (const Case& c : cases) {
        const auto report = HistoryReport::fromArguments("/folder", c.from, c.until, false);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        EXPECT_EQ(report ? report->from.toString(format) : QString(), QString::fromUtf8(c.start)) << c.from;
        EXPECT_EQ(report ? report->until.toString(format) : QString(), QString::fromUtf8(c.end)) << c.until;
    }
}

// The files of a folder with their sizes and times: what a report must leave as it is.
QStringList folderState(const QString& dir)
{
    QStringList state;
    // Hidden files and subfolders are listed too, so any file the report creates or touches shows
    // up.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        state << f.fileName() + QLatin1Char(' ') + QString::number(f.size()) + QLatin1Char(' ')
                     + f.lastModified().toString(Qt::ISODateWithMs);
    }
    // Sorted so the comparison does not depend on the order the iterator walks the folder.
    state.sort();
    return state;
}

class HistoryReportRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        HistoryDatabase db;
        ASSERT_EQ(db.open(dir.filePath(HistoryStore::kFileName)), HistoryDatabase::Opened::Ok);
        const QDateTime nine(QDate(2026, 12, 14), QTime(9, 0), Qt::OffsetFromUTC, 8 * 3600);
        // Four rows on 14 December and a subtitle the next day: a zero-second failure whose path
        // holds a comma and quotes, a cut row with a gain of -3.5, and an announcement whose text
        // holds a comma and a newline.
        ASSERT_TRUE(db.insert({
            {nine, nine.addSecs(30), 30, play_kind::kTaskItem, "早间", "/音乐/a.mp3", play_outcome::kPlayed, ""},
            {nine.addSecs(30), nine.addSecs(30), 0, play_kind::kTaskItem, "早间", "/音乐/b,\"c\".mp3",
             play_outcome::kFailed, play_reason::kMissingFile},
            {nine.addSecs(40), nine.addSecs(50), 10, play_kind::kTaskItem, "早间", "/音乐/a.mp3", play_outcome::kCut,
             play_reason::kCutByTask, -3.5},
            {nine.addSecs(60), nine.addSecs(66), 6, play_kind::kAnnouncement, "通知", "请注意,\n谢谢", play_outcome::kPlayed, ""},
            {nine.addDays(1), nine.addDays(1).addSecs(5), 5, play_kind::kSubtitle, "", "明天", play_outcome::kPlayed, ""},
        }));
    }

    QString run(const QStringList& args, int expectedExit = 0)
    {
        // Taken before the run so run can check that the folder is left as it was.
        const QStringList before = folderState(dir.path());
        QProcess p;
        p.start(QStringLiteral(TOVPLAYER_EXE), QStringList{"--data-dir", dir.path()} + args);
        EXPECT_TRUE(p.waitForFinished(20000));
        // On a wrong exit code, standard error is printed to say why.
        EXPECT_EQ(p.exitCode(), expectedExit) << p.readAllStandardError().toStdString();
        EXPECT_EQ(folderState(dir.path()), before) << "the report changed the folder";
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir dir;
};

TEST_F(HistoryReportRun, printsTheRowsOfTheRangeAsCsvWithoutADisplay)
{
    // Without DISPLAY the report must still run, so it needs no display.
    qunsetenv("DISPLAY");
    // The whole of 14 December gives its four rows; unlike exportHistoryCsv, standard output
    // starts with no byte order mark.
    EXPECT_EQ(run({"--report", "2026-12-14", "2026-12-14"}),
              QStringLiteral("开始,结束,UTC偏移,秒数,类别,名称,文件或文字,结果,原因,增益dB\r\n"
                             "2026-12-14 09:00:00,2026-12-14 09:00:30,+08:00,30,影音任务,早间,/音乐/a.mp3,播完,,\r\n"
                             "2026-12-14 09:00:30,2026-12-14 09:00:30,+08:00,0,影音任务,早间,\"/音乐/b,\"\"c\"\".mp3\",失败,文件不存在,\r\n"
                             "2026-12-14 09:00:40,2026-12-14 09:00:50,+08:00,10,影音任务,早间,/音乐/a.mp3,中断,任务,-3.5\r\n"
                             "2026-12-14 09:01:00,2026-12-14 09:01:06,+08:00,6,播音任务,通知,\"请注意,\n谢谢\",播完,,\r\n"));
}

TEST_F(HistoryReportRun, totalsCountTimesAndSecondsPerName)
{
    // Until 2026-12-15 takes in the subtitle; the three 早间 rows give 30 + 0 + 10 = 40 seconds, and
    // the subtitle's empty name stays an empty field.
    EXPECT_EQ(run({"--report", "2026-12-14", "2026-12-15", "--totals"}),
              QStringLiteral("类别,名称,次数,秒数\r\n"
                             "影音任务,早间,3,40\r\n"
                             "播音任务,通知,1,6\r\n"
                             "字幕,,1,5\r\n"));
}

TEST_F(HistoryReportRun, aWrongRangeIsRefusedAndAFolderWithoutHistoryGivesTheHeaderOnly)
{
    // The reversed range exits with 2 and prints nothing.
    EXPECT_EQ(run({"--report", "2026-12-15", "2026-12-14"}, 2), QString());
    QFile::remove(dir.filePath(HistoryStore::kFileName));
    // run also checks that this run created no history file.
    EXPECT_EQ(run({"--report", "2026-12-14", "2026-12-14", "--totals"}), QStringLiteral("类别,名称,次数,秒数\r\n"));
}

} // namespace
} // namespace tov
