/*
 * Checks the table model of a day's plan, fed with compared rows through setRows. It checks the
 * text of each column, the mark in the last column for each kind of difference between plan and
 * run, and the background tint that goes with a mark. It also checks the tab-separated text that
 * copiedText builds from selected rows. The parameterised cases give the model one row at a time
 * and read it at the display and background roles.
 */
#include "app/ui/day_plan_model.h"

#include "tests/qt_printers.h"

#include <QBrush>

#include <gtest/gtest.h>

namespace tov {
namespace {

const QDate kDay(2026, 12, 14);

// Every record runs 30 seconds from start on kDay, so a start of 09:30:00 gives an end of
// 09:30:30, as the columns test expects; only outcome and reason vary.
PlayRecord ranRow(const QTime& start, const QString& outcome, const QString& reason = {})
{
    return PlayRecord{.start = QDateTime(kDay, start), .end = QDateTime(kDay, start.addSecs(30)), .seconds = 30,
                      .kind = play_kind::kTaskItem, .name = QStringLiteral("早间"), .item = QStringLiteral("/音乐/a.mp3"),
                      .outcome = outcome, .reason = reason};
}

// The planned row is always the same 09:00 played record, so only ran and difference can change
// what the last column says.
ComparedRow compared(PlanDifference difference, const std::optional<PlayRecord>& ran)
{
    return ComparedRow{.row = ranRow(QTime(9, 0), play_outcome::kPlayed), .ran = ran, .difference = difference};
}

// what names the instantiated test, mark is the expected text of the Difference column, and tinted
// says whether every column has a background.
struct MarkCase {
    const char* what;
    ComparedRow row;
    QString mark;
    bool tinted;
};

// Makes gtest print a case by its name alone instead of dumping the struct's bytes.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.what; }

class DayPlanModelMarks : public ::testing::TestWithParam<MarkCase> {};

// The last column says how the row ran otherwise, and only such a row is tinted.
TEST_P(DayPlanModelMarks, saysAndTintsHowTheRowRanOtherwise)
{
    DayPlanModel model;
    model.setRows({GetParam().row});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, DayPlanModel::Difference).data().toString(), GetParam().mark);
    // Every column is checked, so a tint on only some columns fails and reports the column number.
    for (int column = 0; column < DayPlanModel::ColumnCount; ++column)
        EXPECT_EQ(model.index(0, column).data(Qt::BackgroundRole).isValid(), GetParam().tinted) << column;
}

// asPlanned ran two seconds after its plan (09:00:02) yet has no mark, because the mark follows
// the difference field, not the times.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayPlanModelMarks,
    ::testing::Values(
        MarkCase{"asPlanned", compared(PlanDifference::None, ranRow(QTime(9, 0, 2), play_outcome::kPlayed)), "", false},
        MarkCase{"notDueYet", compared(PlanDifference::None, std::nullopt), "", false},
        MarkCase{"notRun", compared(PlanDifference::NotRun, std::nullopt), "未播放", true},
        MarkCase{"failed",
                 compared(PlanDifference::OtherOutcome, ranRow(QTime(9, 0), play_outcome::kFailed, play_reason::kMissingFile)),
                 "实际失败 文件不存在", true},
        MarkCase{"cut", compared(PlanDifference::OtherOutcome, ranRow(QTime(9, 0), play_outcome::kCut)), "实际中断", true},
        MarkCase{"late", compared(PlanDifference::OtherTime, ranRow(QTime(9, 12, 5), play_outcome::kPlayed)),
                 "实际 09:12:05 开始 播完", true},
        MarkCase{"notPlanned",
                 ComparedRow{.row = ranRow(QTime(10, 0), play_outcome::kPlayed),
                             .ran = ranRow(QTime(10, 0), play_outcome::kPlayed),
                             .difference = PlanDifference::NotPlanned},
                 "计划外", true}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.what); });

// The columns of a row, and the selected rows copied in table order whatever the selection order.
TEST(DayPlanModel, showsTheColumnsAndCopiesTheSelectedRowsInOrder)
{
    DayPlanModel model;
    // The second row has no ran record and a default difference, so its columns show its own
    // failed outcome and an empty last column.
    model.setRows({compared(PlanDifference::None, std::nullopt),
                   ComparedRow{.row = ranRow(QTime(9, 30), play_outcome::kFailed, play_reason::kMissingFile)},
                   compared(PlanDifference::NotRun, std::nullopt)});
    EXPECT_EQ(model.columnCount(), 7);
    QStringList second;
    for (int column = 0; column < model.columnCount(); ++column)
        second << model.index(1, column).data().toString();
    EXPECT_EQ(second, QStringList({"09:30:00", "09:30:30", "影音任务", "早间", "/音乐/a.mp3", "失败 文件不存在", ""}));
    EXPECT_EQ(model.headerData(DayPlanModel::Item, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("文件或文字"));
    // Asked for rows {2, 1}, copiedText gives row 1 and then row 2, with a tab between each pair
    // of the seven columns and a newline after each row; an empty Difference still leaves a
    // trailing tab.
    EXPECT_EQ(model.copiedText({2, 1}), QStringLiteral("09:30:00\t09:30:30\t影音任务\t早间\t/音乐/a.mp3\t失败 文件不存在\t\n"
                                                       "09:00:00\t09:00:30\t影音任务\t早间\t/音乐/a.mp3\t播完\t未播放\n"));
}

} // namespace
} // namespace tov
