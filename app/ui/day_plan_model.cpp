/*
 * A table model over compared plan rows. text() gives each column's string, which serves both the
 * display and the tooltip roles, and the row's background is tinted by its difference. copiedText
 * reuses text() to turn chosen rows into tab-separated lines for pasting.
 */
#include "app/ui/day_plan_model.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace tov {
namespace {

const QString kClockFormat = QStringLiteral("HH:mm:ss");

QString outcomeText(const PlayRecord& row)
{
    // The outcome is followed by the reason after one space, only when a reason is present.
    return row.reason.isEmpty() ? row.outcome : row.outcome + QLatin1Char(' ') + row.reason;
}

QColor tint(PlanDifference difference)
{
    switch (difference) {
    // An invalid colour means no background brush is returned.
    case PlanDifference::None: return {};
    case PlanDifference::NotRun: return QColor(0xf8, 0xd0, 0xd0);
    case PlanDifference::OtherOutcome: return QColor(0xf8, 0xe0, 0xb8);
    case PlanDifference::OtherTime: return QColor(0xf8, 0xf0, 0xb0);
    case PlanDifference::NotPlanned: return QColor(0xd0, 0xe0, 0xf8);
    }
    return {};
}

} // namespace

void DayPlanModel::setRows(const QList<ComparedRow>& rows)
{
    // The whole model is reset, so views drop their selection and reread every row.
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

QString DayPlanModel::differenceText(const ComparedRow& row)
{
    switch (row.difference) {
    case PlanDifference::None: return {};
    case PlanDifference::NotRun: return QStringLiteral("未播放");
    case PlanDifference::NotPlanned: return QStringLiteral("计划外");
    // These two cases read row.ran and rely on it being set. OtherTime gives, for example, "实际
    // 08:00:05 开始 " followed by the actual outcome.
    case PlanDifference::OtherOutcome: return QStringLiteral("实际") + outcomeText(*row.ran);
    case PlanDifference::OtherTime:
        return QStringLiteral("实际 ") + row.ran->start.toString(kClockFormat) + QStringLiteral(" 开始 ")
               + outcomeText(*row.ran);
    }
    return {};
}

QString DayPlanModel::text(const ComparedRow& row, int column) const
{
    const PlayRecord& r = row.row;
    switch (column) {
    case Start: return r.start.toString(kClockFormat);
    case End: return r.end.toString(kClockFormat);
    case Kind: return r.kind;
    case Name: return r.name;
    case Item: return r.item;
    case Outcome: return outcomeText(r);
    case Difference: return differenceText(row);
    }
    return {};
}

QString DayPlanModel::copiedText(QList<int> rows) const
{
    // Sorting puts the lines in table order whatever order the rows were selected in. Rows out of
    // range are skipped, a duplicate index is copied twice, every line ends in a newline, and an
    // empty list gives an empty string.
    std::sort(rows.begin(), rows.end());
    QString lines;
    for (const int row : rows) {
        if (row < 0 || row >= rows_.size())
            continue;
        QStringList columns;
        for (int column = 0; column < ColumnCount; ++column)
            columns << text(rows_[row], column);
        lines += columns.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return lines;
}

QVariant DayPlanModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row past the end gives an empty value for every role.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const ComparedRow& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return text(row, index.column());
    case Qt::BackgroundRole:
        if (const QColor colour = tint(row.difference); colour.isValid())
            return QBrush(colour);
        return {};
    default: return {};
    }
}

QVariant DayPlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The headers follow the Column enum order. Other orientations, other roles and out-of-range
    // sections fall back to the base class.
    static const char* const kHeaders[] = {"开始", "结束", "类别", "名称", "文件或文字", "结果", "与记录对比"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kHeaders[section]);
}

} // namespace tov
