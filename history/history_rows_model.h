#pragma once

#include "history/history_database.h"
#include "history/play_filter.h"

#include <QAbstractTableModel>

namespace tov {

// The rows of the play history that a filter finds, read a page at a time as the view scrolls
// to them: a month of a busy station shows its first page at once.
class HistoryRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPageRows = 300;

    // The file is opened read-only on a connection of the model's own, each time it shows.
    explicit HistoryRowsModel(QString databasePath, QObject* parent = nullptr);

    // A missing file shows no rows; one that cannot be read says why in error().
    void show(const PlayFilter& filter);
    const QString& error() const { return error_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QString path_;
    HistoryDatabase db_;
    PlayFilter filter_;
    QList<PlayRecord> rows_;
    PlayRowKey last_;
    bool atEnd_ = true;
    QString error_;
};

} // namespace tov
