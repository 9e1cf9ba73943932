/*
 * Holds today's speech occurrences as a Qt table model. reset sorts and replaces every row, and
 * setStatus changes one row and asks the view to scroll to a spoken row. data and headerData
 * render cells, the row colour through ColourRole, and the time header the window can swap.
 */
#include "speech/wait_list.h"

#include <algorithm>
#include <array>

namespace tov {
namespace {

// Header texts indexed by Column; the Time entry is only the default, since headerData answers
// that column from timeHeader_.
const std::array<QString, WaitList::ColumnCount> kHeaders = {
    QStringLiteral("序号"),
    WaitList::kTimeHeader,
    QStringLiteral("           播音主题"),
    QStringLiteral("               播音内容 "),
    QStringLiteral("定位"),
    QStringLiteral("状态"),
    QStringLiteral("延时"),
    QStringLiteral("次数"),
};

} // namespace

// Waiting and one-shot statuses, and any unknown text, fall to black.
WaitList::Colour WaitList::colourOf(const QString& status)
{
    if (status == kQueued)
        return Colour::Blue;
    if (status == kSpoken || status == kMissed)
        return Colour::SystemGrey;
    return Colour::Black;
}

bool WaitList::isHiddenColumn(int column) { return column == Content || column == Task || column == Delay; }

WaitList::WaitList(QObject* parent) : QAbstractTableModel(parent) {}

void WaitList::reset(QList<WaitRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const WaitRow& a, const WaitRow& b) { return a.time < b.time; });
    // The replacement sits between begin and endResetModel, so views drop their cached indexes and
    // counts.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void WaitList::setStatus(int row, const QString& status)
{
    // An out-of-range row or an unchanged status does nothing: no repaint and no scroll request.
    if (row < 0 || row >= rows_.size() || rows_[row].status == status)
        return;
    rows_[row].status = status;
    // The whole row is reported, since the status also sets the colour of every cell.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    if (status == kSpoken)
        emit topRowRequested(row);
}

void WaitList::setTimeHeader(const QString& header)
{
    if (header == timeHeader_)
        return;
    timeHeader_ = header;
    emit headerDataChanged(Qt::Horizontal, Time, Time);
}

void WaitList::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    emit enabledChanged(enabled);
}

int WaitList::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // An empty list reports one row; data returns nothing for it, since row 0 is not below a size
    // of 0.
    return rows_.isEmpty() ? 1 : int(rows_.size());
}

int WaitList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant WaitList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {}; // the placeholder row is blank
    const WaitRow& row = rows_[index.row()];
    if (role == ColourRole)
        return int(colourOf(row.status));
    if (role == Qt::DisplayRole)
        return cell(row, index.row(), index.column());
    return {};
}

QVariant WaitList::cell(const WaitRow& row, int index, int column) const
{
    switch (column) {
    // Numbers come from the row's position, so they follow the sorted order: row 0 shows 1.
    case Number: return index + 1;
    case Time: return row.time.toString(QStringLiteral("HH:mm:ss"));
    case Name: return row.name;
    case Content: return row.text;
    case Task: return row.task;
    case Status: return row.status;
    case Delay: return row.delay;
    case Frequency: return row.frequency;
    default: return {};
    }
}

QVariant WaitList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return section == Time ? timeHeader_ : kHeaders[section];
}

} // namespace tov
