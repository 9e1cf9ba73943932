#include "app/day_plan_source.h"

#include "history/history_database.h"
#include "history/history_store.h"
#include "platform/sim_clock.h"
#include "store/ini_file.h"
#include "tests/qt_printers.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov {
namespace {

const QDate kDay(2026, 12, 14);

// "09:00:01 早间 失败": when, which task and how each row of the plan ended, with its mark
// when it ran otherwise.
QStringList described(const QList<ComparedRow>& rows)
{
    QStringList lines;
    for (const ComparedRow& r : rows) {
        QString line = r.row.start.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') + r.row.name;
        if (!r.row.outcome.isEmpty())
            line += QLatin1Char(' ') + r.row.outcome;
        if (r.difference == PlanDifference::NotRun)
            line += QStringLiteral(" notRun");
        if (r.difference == PlanDifference::NotPlanned)
            line += QStringLiteral(" notPlanned");
        lines << line;
    }
    return lines;
}

// A folder of media tasks whose items are missing (a plan shows them as failing at once); the
// plan is made by the real program in a child process.
class DayPlanSourceRun : public ::testing::Test {
protected:
    void addTask(int row, const QString& name, const QString& start, const QString& end)
    {
        IniFile table;
        table.setPath(dir.filePath(QStringLiteral("【SONG】.ini")));
        const QString section = QStringLiteral("FileInfo") + QString::number(row);
        const QList<QPair<QString, QString>> keys{{"Name", name},   {"Time", start},      {"Duration", end},
                                                  {"Type", "60"},   {"Device", "每天"},   {"Recurrence", "顺序"},
                                                  {"Remind", "开"}, {"Index", QString::number(row)},
                                                  {"IsSongs", "0"}, {"SongsCtrlStop", "1"}};
        for (const auto& [key, value] : keys)
            table.writeString(section, key, value);
        IniFile items;
        items.setPath(dir.filePath(name + QStringLiteral(".ini")));
        items.writeString(QStringLiteral("多媒体文件数量"), QStringLiteral("数量"), QStringLiteral("1"));
        items.writeString(QStringLiteral("歌曲"), QStringLiteral("0歌曲名称"), dir.filePath(QStringLiteral("gone.mp3")));
    }

    QList<ComparedRow> nextPlan(QSignalSpy& planned)
    {
        if (!planned.wait(60000)) {
            ADD_FAILURE() << "no plan";
            return {};
        }
        return planned.takeFirst().at(1).value<QList<ComparedRow>>();
    }

    QTemporaryDir dir;
    platform::SimClock clock{QDateTime(kDay, QTime(8, 0))};
    DayPlanSource source{{.clock = clock, .program = QStringLiteral(TOVPLAYER_EXE), .dataDir = dir.path()}};
};

// Nothing is planned while no one looks; shown, the day is planned at once, and several
// changes in a row make one new plan once they settle.
TEST_F(DayPlanSourceRun, plansWhenShownAndOnceAfterChangesSettle)
{
    addTask(1, QStringLiteral("早间"), QStringLiteral("09:00:00"), QStringLiteral("09:30:00"));
    QSignalSpy planning(&source, &DayPlanSource::planning);
    QSignalSpy planned(&source, &DayPlanSource::planned);
    source.folderChanged();
    EXPECT_EQ(planning.count(), 0) << "planned while hidden";

    source.setShown(true);
    EXPECT_EQ(planning.count(), 1);
    EXPECT_EQ(described(nextPlan(planned)), QStringList({"00:00:00 24小时", "09:00:01 早间 失败"}));

    addTask(2, QStringLiteral("午间"), QStringLiteral("12:00:00"), QStringLiteral("12:30:00"));
    source.folderChanged();
    clock.advanceBy(DayPlanSource::kSettleMs / 2);
    source.folderChanged();
    clock.advanceBy(DayPlanSource::kSettleMs - 1);
    EXPECT_EQ(planning.count(), 1) << "planned before the changes settled";
    clock.advanceBy(1);
    EXPECT_EQ(planning.count(), 2);
    EXPECT_EQ(described(nextPlan(planned)),
              QStringList({"00:00:00 24小时", "09:00:01 早间 失败", "12:00:01 午间 失败"}));
    EXPECT_EQ(planning.count(), 2);
}

// A date typed digit by digit plans only the date it ends on.
TEST_F(DayPlanSourceRun, plansTheDateTypedOnceTypingStops)
{
    addTask(1, QStringLiteral("早间"), QStringLiteral("09:00:00"), QStringLiteral("09:30:00"));
    QSignalSpy planning(&source, &DayPlanSource::planning);
    QSignalSpy planned(&source, &DayPlanSource::planned);
    source.setShown(true);
    nextPlan(planned);
    source.setDate(kDay.addDays(10));
    source.setDate(kDay.addDays(20));
    clock.advanceBy(DayPlanSource::kSettleMs);
    ASSERT_EQ(planning.count(), 2);
    EXPECT_EQ(planning.at(1).at(0).toDate(), kDay.addDays(20));
    EXPECT_EQ(planned.wait(60000) ? planned.takeFirst().at(0).toDate() : QDate(), kDay.addDays(20));
}

// A past day's plan is matched with that day's history, read from the folder's database.
TEST_F(DayPlanSourceRun, marksWhatRanOtherwiseOnAPastDay)
{
    addTask(1, QStringLiteral("早间"), QStringLiteral("09:00:00"), QStringLiteral("09:30:00"));
    {
        HistoryDatabase db;
        ASSERT_EQ(db.open(dir.filePath(HistoryStore::kFileName)), HistoryDatabase::Opened::Ok);
        const QDateTime at(kDay, QTime(10, 0));
        ASSERT_TRUE(db.insert({PlayRecord{.start = at, .end = at.addSecs(60), .seconds = 60,
                                          .kind = play_kind::kOperatorItem, .item = QStringLiteral("/a.mp3"),
                                          .outcome = play_outcome::kPlayed}}));
    }
    clock.advanceBy(24 * 3600 * 1000);
    QSignalSpy planned(&source, &DayPlanSource::planned);
    source.setShown(true);
    source.setDate(kDay);
    const QList<ComparedRow> rows = nextPlan(planned);
    EXPECT_EQ(described(rows), QStringList({"00:00:00 24小时", "09:00:01 早间 失败 notRun", "10:00:00  播完 notPlanned"}));
}

} // namespace
} // namespace tov
