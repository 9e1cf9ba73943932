#pragma once

#include "history/history_database.h"
#include "history/play_filter.h"

#include <QAbstractTableModel>

namespace tov {

// Times played and seconds per kind and name of the rows a filter finds, most seconds first.
class HistoryTotalsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit HistoryTotalsModel(QString databasePath, QObject* parent = nullptr);

    // A missing file shows no totals; one that cannot be read says why in error().
    void show(const PlayFilter& filter);
    const QString& error() const { return error_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString path_;
    QList<PlayTotal> totals_;
    QString error_;
};

} // namespace tov
