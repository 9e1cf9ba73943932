#pragma once

#include "history/plan_comparison.h"

#include <QAbstractTableModel>

namespace tov {

// The rows of a day's plan for the "节目单" table; a row that ran otherwise than planned
// carries a mark: the last column says how, and the row is tinted.
class DayPlanModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Start, End, Kind, Name, Item, Outcome, Difference, ColumnCount };

    explicit DayPlanModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setRows(const QList<ComparedRow>& rows);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.size(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What the mark says, empty for a row that ran as planned.
    static QString differenceText(const ComparedRow& row);
    // The rows as lines of tab-separated columns, for pasting into a message or a sheet.
    QString copiedText(QList<int> rows) const;

private:
    QString text(const ComparedRow& row, int column) const;

    QList<ComparedRow> rows_;
};

} // namespace tov
