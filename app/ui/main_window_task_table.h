#pragma once

#include <QList>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>

namespace tov {

class Station;
class TaskEditorWindow;
class TaskTableRows;

// MSHFlexGrid1: the media task table as TaskTableRows shows it, the running task's row marked,
// the context menu mnuHFG, a double click for the read-only view, and the page turned by
// the mouse wheel.
class TaskTable : public QTableWidget {
    Q_OBJECT
public:
    explicit TaskTable(Station& station, QWidget* parent = nullptr);

    // The selected row; −1 for none or the placeholder row of an empty table.
    int selectedRow() const;

    void openNew();
    void openSelected(bool readOnly);

signals:
    // The operator started the selected task by hand.
    void playedNow();
    // Show the row's media and pictures; open: also switch to the preview tab.
    void previewWanted(int row, bool open);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setUpColumns();
    void addMenu();
    void showRows();
    void colourAllRows();
    void followColours();
    void colourRow(int row);
    void paint(QTableWidgetItem* item, int row, int column) const;
    void playSelected();
    void insertSelected();
    bool raiseOpenEditor(const QString& taskName, bool readOnly);
    void keepEditor(TaskEditorWindow* editor);

    Station& station_;
    TaskTableRows& rows_;
    bool playedNow_ = false; // keeps the next click from opening the preview tab
    bool selectedOnce_ = false;
    bool filling_ = false; // row 1 is being made current after a fill
    QList<QPointer<TaskEditorWindow>> editors_; // the open task dialogs
    bool coloured_ = false; // what the rows are painted with now
    int markedRow_ = -1;
};

// The first tab of the right panel: the table's buttons over the table.
class TaskTablePage : public QWidget {
    Q_OBJECT
public:
    explicit TaskTablePage(Station& station, QWidget* parent = nullptr);

    TaskTable* table() const { return table_; }

private:
    TaskTable* table_;
};

} // namespace tov
