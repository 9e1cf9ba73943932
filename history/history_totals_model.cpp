/*
 * Shows the totals per kind and name for a filter in a table. Each show() opens the file read-only
 * on a local connection, reads all totals at once, and lets the connection close when it returns.
 * error_ takes whatever that connection reported last.
 */
#include "history/history_totals_model.h"

#include "history/play_columns.h"

#include <QFileInfo>

namespace tov {

HistoryTotalsModel::HistoryTotalsModel(QString databasePath, QObject* parent)
    : QAbstractTableModel(parent), path_(std::move(databasePath))
{
}

void HistoryTotalsModel::show(const PlayFilter& filter)
{
    beginResetModel();
    totals_.clear();
    error_.clear();
    HistoryDatabase db;
    if (QFileInfo::exists(path_)) {
        // A failed open leaves totals_ empty, and the error() below gives the reason.
        if (db.open(path_, true) == HistoryDatabase::Opened::Ok)
            totals_ = db.totals(filter);
        error_ = db.error();
    }
    endResetModel();
}

int HistoryTotalsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(totals_.size()); }

int HistoryTotalsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(totalColumns().size());
}

QVariant HistoryTotalsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return totalColumns()[index.column()].text(totals_[index.row()]);
}

QVariant HistoryTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Horizontal headers come from totalColumns(); vertical ones number the rows from 1.
    return orientation == Qt::Horizontal ? QVariant(totalColumns()[section].title) : QVariant(section + 1);
}

} // namespace tov
