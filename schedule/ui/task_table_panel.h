#pragma once

#include "schedule/ui/task_editor_window.h"

#include <QList>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>

namespace tov {

class IdleWatcher;
class MainOptions;
class MediaScheduler;
class StatusLine;
class TaskTableRows;

// MSHFlexGrid1: the media task table as TaskTableRows shows it, the running task's row marked,
// the context menu mnuHFG, a double click for the read-only view, and the page turned by
// the mouse wheel.
class TaskTable : public QTableWidget {
    Q_OBJECT
public:
    struct Uses {
        TaskTableRows& rows;
        MediaScheduler& scheduler; // 立即播放
        IdleWatcher& idleWatcher;  // the first selection starts it
        MainOptions& options;      // "列表填色" and "预览列表"
        StatusLine& status;        // the running task's row is marked again as it changes
        TaskEditorWindow::Uses editors;
    };

    explicit TaskTable(const Uses& uses, QWidget* parent = nullptr);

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

    TaskTableRows& rows_;
    MediaScheduler& scheduler_;
    IdleWatcher& idleWatcher_;
    MainOptions& options_;
    TaskEditorWindow::Uses editorUses_;
    bool playedNow_ = false; // keeps the next click from opening the preview tab
    bool selectedOnce_ = false;
    bool filling_ = false; // row 1 is being made current after a fill
    QList<QPointer<TaskEditorWindow>> editors_; // the open task dialogs
    bool coloured_ = false; // what the rows are painted with now
    int markedRow_ = -1;
};

// The first tab of the console's right panel: the table's buttons over the table.
class TaskTablePanel : public QWidget {
    Q_OBJECT
public:
    explicit TaskTablePanel(const TaskTable::Uses& uses, QWidget* parent = nullptr);

    TaskTable* table() const { return table_; }

private:
    TaskTable* table_;
};

} // namespace tov
