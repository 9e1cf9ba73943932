/*
 * Checks compareWithHistory, which pairs each planned row with a recorded row of the same item and
 * marks it same, not run, other outcome, other time or not planned, reporting unmatched recorded
 * rows as not planned. Rows are given as short texts that row turns into PlayRecord, and described
 * turns the result back into text lines. Each ComparisonCase holds a plan, a history, the time the
 * day has run up to, and the lines expected.
 */
#include "history/plan_comparison.h"

#include "tests/qt_printers.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tov {
namespace {

const QDate kDay(2026, 12, 14);

// "09:00:00 a" plays item a of the task 早间; a third word is its outcome, a fourth the reason.
PlayRecord row(const char* text)
{
    // Words: time, item or 24小时, then optional outcome and reason.
    const QStringList w = QString::fromUtf8(text).split(QLatin1Char(' '));
    const QDateTime start(kDay, QTime::fromString(w[0], QStringLiteral("HH:mm:ss")));
    // 24小时 makes a 工作时段 row named by that word, with no item and an empty default outcome.
    const bool calendar = w[1] == QStringLiteral("24小时");
    return PlayRecord{.start = start,
                      .end = start.addSecs(10),
                      .seconds = 10,
                      .kind = calendar ? QStringLiteral("工作时段") : play_kind::kTaskItem,
                      .name = calendar ? w[1] : QStringLiteral("早间"),
                      .item = calendar ? QString() : w[1],
                      .outcome = w.value(2, calendar ? QString() : play_outcome::kPlayed),
                      .reason = w.value(3)};
}

QList<PlayRecord> rows(std::initializer_list<const char*> texts)
{
    QList<PlayRecord> list;
    for (const char* t : texts)
        list.append(row(t));
    return list;
}

// Short words for the marks, so expected lines stay readable.
QString differenceName(PlanDifference d)
{
    switch (d) {
    case PlanDifference::None: return QStringLiteral("same");
    case PlanDifference::NotRun: return QStringLiteral("notRun");
    case PlanDifference::OtherOutcome: return QStringLiteral("otherOutcome");
    case PlanDifference::OtherTime: return QStringLiteral("otherTime");
    case PlanDifference::NotPlanned: return QStringLiteral("notPlanned");
    }
    // Reached only for a value outside the five named ones.
    return {};
}

// "09:00:00 a otherTime ran 09:10:00 播完": the row, its mark, and what ran of it.
QStringList described(const QList<ComparedRow>& compared)
{
    QStringList lines;
    for (const ComparedRow& c : compared) {
        QString line = c.row.start.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ')
                       + (c.row.item.isEmpty() ? c.row.name : c.row.item) + QLatin1Char(' ') + differenceName(c.difference);
        if (c.ran)
            line += QStringLiteral(" ran ") + c.ran->start.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ')
                    + c.ran->outcome;
        lines << line.trimmed();
    }
    return lines;
}

struct ComparisonCase {
    const char* what;
    QList<PlayRecord> plan;
    QList<PlayRecord> history;
    QTime ranUntil;
    QStringList expected;
};

// Names a failing case by its what text instead of dumping its fields.
void PrintTo(const ComparisonCase& c, std::ostream* os) { *os << c.what; }

class PlanComparison : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(PlanComparison, marksTheRowsThatRanOtherwise)
{
    const ComparisonCase& c = GetParam();
    EXPECT_EQ(described(compareWithHistory(c.plan, c.history, QDateTime(kDay, c.ranUntil))), c.expected);
}

// The whole day has run, so every planned row is due.
const QTime kDayOver(23, 59, 59);

// 08:59:55, five seconds early, counts as same, while 09:00:06, six seconds late, is otherTime.
// With ranUntil 12:00 the 15:00 row is not due yet and is marked same with nothing run.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanComparison,
    ::testing::Values(
        ComparisonCase{"ranAsPlanned", rows({"09:00:00 a"}), rows({"09:00:02 a"}), kDayOver,
                       {"09:00:00 a same ran 09:00:02 播完"}},
        ComparisonCase{"missingFileSinceThePlan", rows({"09:00:00 a"}), rows({"09:00:00 a 失败 文件不存在"}), kDayOver,
                       {"09:00:00 a otherOutcome ran 09:00:00 失败"}},
        ComparisonCase{"cutByAStop", rows({"09:00:00 a"}), rows({"09:00:00 a 中断"}), kDayOver,
                       {"09:00:00 a otherOutcome ran 09:00:00 中断"}},
        ComparisonCase{"failedAsPlanned", rows({"09:00:00 a 失败 文件不存在"}), rows({"09:00:00 a 失败 文件不存在"}),
                       kDayOver, {"09:00:00 a same ran 09:00:00 失败"}},
        ComparisonCase{"otherFailure", rows({"09:00:00 a 失败 文件不存在"}), rows({"09:00:00 a 失败 文件无法播放"}),
                       kDayOver, {"09:00:00 a otherOutcome ran 09:00:00 失败"}},
        ComparisonCase{"stationWasOff", rows({"09:00:00 a", "09:00:10 b"}), rows({}), kDayOver,
                       {"09:00:00 a notRun", "09:00:10 b notRun"}},
        ComparisonCase{"operatorPlayed", rows({}), rows({"10:00:00 x"}), kDayOver, {"10:00:00 x notPlanned ran 10:00:00 播完"}},
        ComparisonCase{"startedLate", rows({"09:00:00 a"}), rows({"09:10:00 a"}), kDayOver,
                       {"09:00:00 a otherTime ran 09:10:00 播完"}},
        ComparisonCase{"withinTolerance", rows({"09:00:00 a"}), rows({"08:59:55 a"}), kDayOver,
                       {"09:00:00 a same ran 08:59:55 播完"}},
        ComparisonCase{"justBeyondTolerance", rows({"09:00:00 a"}), rows({"09:00:06 a"}), kDayOver,
                       {"09:00:00 a otherTime ran 09:00:06 播完"}},
        // A repeat that ran on time is not taken by an earlier repeat that did not run.
        ComparisonCase{"repeatsOnTimeFirst", rows({"09:00:00 a", "10:00:00 a"}), rows({"10:00:01 a"}), kDayOver,
                       {"09:00:00 a notRun", "10:00:00 a same ran 10:00:01 播完"}},
        ComparisonCase{"repeatsShiftedInOrder", rows({"09:00:00 a", "10:00:00 a"}), rows({"09:30:00 a", "10:30:00 a"}),
                       kDayOver, {"09:00:00 a otherTime ran 09:30:00 播完", "10:00:00 a otherTime ran 10:30:00 播完"}},
        ComparisonCase{"otherItemOfTheTask", rows({"09:00:00 a"}), rows({"09:00:00 b"}), kDayOver,
                       {"09:00:00 a notRun", "09:00:00 b notPlanned ran 09:00:00 播完"}},
        ComparisonCase{"laterRowsNotDueYet", rows({"09:00:00 a", "15:00:00 a"}), rows({"09:00:00 a"}), QTime(12, 0),
                       {"09:00:00 a same ran 09:00:00 播完", "15:00:00 a same"}},
        ComparisonCase{"calendarNeverCompared", rows({"00:00:00 24小时", "09:00:00 a"}), rows({"09:00:00 a"}), kDayOver,
                       {"00:00:00 24小时 same", "09:00:00 a same ran 09:00:00 播完"}}),
    [](const ::testing::TestParamInfo<ComparisonCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace tov
