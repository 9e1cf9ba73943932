/*
 * Shows a filter's history rows in a table and loads them in pages of kPageRows as Qt asks through
 * canFetchMore and fetchMore. show() clears everything and reopens the file read-only. Each
 * fetchMore() reads on from the key of the last row it received, so pages follow one another
 * without offsets. atEnd_ becomes true when the file is missing or cannot be read, when a read
 * fails, or when a page comes back short.
 */
#include "history/history_rows_model.h"

#include "history/play_columns.h"

#include <QFileInfo>

namespace tov {

HistoryRowsModel::HistoryRowsModel(QString databasePath, QObject* parent)
    : QAbstractTableModel(parent), path_(std::move(databasePath))
{
}

void HistoryRowsModel::show(const PlayFilter& filter)
{
    beginResetModel();
    filter_ = filter;
    rows_.clear();
    last_ = {};
    error_.clear();
    // Opened again for each filter: a file the station has created or moved aside meanwhile is read as it is now.
    db_.close();
    // A missing file shows an empty table without an error.
    atEnd_ = !QFileInfo::exists(path_);
    if (!atEnd_ && db_.open(path_, true) != HistoryDatabase::Opened::Ok) {
        error_ = db_.error();
        atEnd_ = true;
    }
    endResetModel();
}

int HistoryRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int HistoryRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(playColumns().size());
}

QVariant HistoryRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // Columns come from playColumns() in its order, shared with the headers below.
    return playColumns()[index.column()].text(rows_[index.row()]);
}

QVariant HistoryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The vertical header numbers rows from 1.
    return orientation == Qt::Horizontal ? QVariant(playColumns()[section].title) : QVariant(section + 1);
}

bool HistoryRowsModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !atEnd_; }

void HistoryRowsModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    QList<PlayRecord> page;
    page.reserve(kPageRows);
    // last_ is updated for each row, so after the call it holds the key of the page's last row.
    const bool read = db_.forEachRow(filter_, last_, kPageRows, [this, &page](const PlayRecord& row, const PlayRowKey& key) {
        page.append(row);
        last_ = key;
    });
    if (!read)
        error_ = db_.error();
    // A short page, for example 120 of 300, means no rows are left. A full page may be followed by
    // an empty one, which ends the fetching without inserting anything.
    atEnd_ = !read || page.size() < kPageRows;
    if (page.isEmpty())
        return;
    // The new rows take the indices from the old count up to the old count plus the page size
    // minus one.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size() - 1));
    rows_.append(page);
    endInsertRows();
}

} // namespace tov
