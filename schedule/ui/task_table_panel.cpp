/*
 * Shows the scheduled media tasks held by TaskTableRows in a table of fixed columns, with a button
 * bar above it. TaskTableRows is the source: its changed signal refills the table, and most
 * commands pass the selected row index back to it. Row colours follow the ListColor option and the
 * running task's row, and are refreshed when the status line or the options change. Editing and
 * viewing open TaskEditorWindow dialogs, which are kept in a list so that a task already open is
 * raised instead of opened again.
 */
#include "schedule/ui/task_table_panel.h"

#include "schedule/idle_watcher.h"
#include "schedule/media_scheduler.h"
#include "schedule/task_table_rows.h"
#include "station/main_options.h"
#include "station/status_line.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <iterator>
#include <utility>

namespace tov {
namespace {

// Option keys: ListColor turns on the per-column colours, and 预览列表 lets a left click ask for a
// preview.
const QString kListColor = QStringLiteral("ListColor");
const QString kViewList = QStringLiteral("预览列表");

struct Column {
    const char* header;
    int width; // 0: kept for the logic, never shown
    Qt::Alignment alignment;
    QColor background; // with "列表填色" on; invalid: white
};

// Twelve columns. kMediaTaskKeys entry k appears in column k+1, after the sequence number, and the
// four columns of width 0 stay hidden.
const Column kColumns[] = {
    {"序号", 30, Qt::AlignCenter, {}},
    {"             影音任务    ", 242, Qt::AlignLeft | Qt::AlignVCenter, {255, 224, 192}},
    {" 开始时间", 67, Qt::AlignCenter, {255, 192, 192}},
    {" 结束时间", 67, Qt::AlignCenter, {255, 192, 128}},
    {" 个性音量", 67, Qt::AlignCenter, {255, 255, 192}},
    {"   播放日期", 100, Qt::AlignCenter, {192, 255, 192}},
    {" 模式", 40, Qt::AlignCenter, {128, 255, 128}},
    {" 定时", 40, Qt::AlignCenter, {128, 255, 255}},
    {" 索引", 0, Qt::AlignCenter, {128, 255, 255}},
    {" 开启曲目计数", 0, Qt::AlignCenter, {}},
    {"曲目数", 0, Qt::AlignCenter, {}},
    {"", 0, Qt::AlignCenter, {}},
};
constexpr int kColumnCount = int(std::size(kColumns));
// Index of the 开始时间 column; clicking its header sorts the rows.
constexpr int kStartColumn = 2;

// The alignment comes from kColumns for the column the item goes into.
QTableWidgetItem* cell(const QString& text, int column)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(kColumns[column].alignment);
    return item;
}

QAction* action(const char* name, const QString& text, QObject* parent)
{
    auto* a = new QAction(text, parent);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// The table starts with one row and every column, then fills from the rows source. The selection
// handler ignores the blank row and selections made during a fill. The first real selection starts
// the idle watcher, and every real selection asks for a preview.
TaskTable::TaskTable(const Uses& uses, QWidget* parent)
    : QTableWidget(1, kColumnCount, parent), rows_(uses.rows), scheduler_(uses.scheduler),
      idleWatcher_(uses.idleWatcher), options_(uses.options), editorUses_(uses.editors)
{
    setObjectName(QStringLiteral("MSHFlexGrid1"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    setUpColumns();
    addMenu();

    connect(&rows_, &TaskTableRows::changed, this, &TaskTable::showRows);
    // The running task never changes without a status text: a start and an end rewrite the
    // caption, the stopped state the media text. Those are the moments to mark its row again.
    connect(&uses.status, &StatusLine::changed, this, &TaskTable::followColours);
    // Only the ListColor flag concerns colours, and its key is compared ignoring case.
    connect(&options_, &MainOptions::flagChanged, this, [this](const QString& key) {
        if (key.compare(kListColor, Qt::CaseInsensitive) == 0)
            followColours();
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == kStartColumn)
            rows_.sort();
    });
    // A double click opens the row read-only, as 查看 does.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] { openSelected(true); });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = selectedRow();
        if (row < 0)
            return;
        if (filling_)
            return;
        if (!selectedOnce_)
            idleWatcher_.start();
        selectedOnce_ = true;
        emit previewWanted(row, false);
    });
    showRows();
}

// Widths are fixed from kColumns. A width of 0 hides the column while its cells still hold values.
void TaskTable::setUpColumns()
{
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& column = kColumns[c];
        auto* header = new QTableWidgetItem(QString::fromUtf8(column.header));
        header->setTextAlignment(column.alignment);
        setHorizontalHeaderItem(c, header);
        setColumnWidth(c, column.width);
        setColumnHidden(c, column.width == 0);
    }
}

// The actions become the table's right-click menu. Delete, view, edit, insert and play work on the
// selected row.
void TaskTable::addMenu()
{
    QAction* create = action("mnuAddTask", QStringLiteral("新增任务"), this);
    QAction* edit = action("mnuEditTask", QStringLiteral("编辑任务"), this);
    QAction* remove = action("mnuDelTask", QStringLiteral("删除任务"), this);
    QAction* view = action("mnuViewTask", QStringLiteral("查看任务"), this);
    QAction* insert = action("mnuAddToPlayList", QStringLiteral("音乐或视频加入播放列表"), this);
    QAction* playNow = action("mnuPlayOne", QStringLiteral("立即播放"), this);
    connect(create, &QAction::triggered, this, &TaskTable::openNew);
    connect(edit, &QAction::triggered, this, [this] { openSelected(false); });
    connect(remove, &QAction::triggered, this, [this] { rows_.deleteTask(selectedRow()); });
    connect(view, &QAction::triggered, this, [this] { openSelected(true); });
    connect(insert, &QAction::triggered, this, &TaskTable::insertSelected);
    connect(playNow, &QAction::triggered, this, &TaskTable::playSelected);
    addActions({create, edit, remove, view, insert, playNow});
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Refills every cell from the rows source with updates off. It first captures the colour option
// and the running row, so paint uses the state of this fill.
void TaskTable::showRows()
{
    const QList<TaskRow>& rows = rows_.rows();
    coloured_ = options_.isOn(kListColor);
    markedRow_ = rows_.runningRow();
    setUpdatesEnabled(false);
    clearContents();
    // An empty table keeps one blank row, so it still reads as a table.
    setRowCount(qMax(1, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r) {
        // Column 0 holds the row number and is never painted, here or in colourRow, so it keeps
        // the default look.
        setItem(r, 0, cell(QString::number(rows[r].number), 0));
        for (int k = 0; k < int(kMediaTaskKeys.size()); ++k) {
            // Painted before it joins the table, where each change would be a model signal.
            QTableWidgetItem* item = cell(kMediaTaskKeys[k].text(rows[r].task), k + 1);
            paint(item, r, k + 1);
            setItem(r, k + 1, item);
        }
    }
    setUpdatesEnabled(true);
    // Row 1 is the current row after every fill, so 编辑, 查看, 删除 and 开关 always find a task.
    if (!rows.isEmpty()) {
        // filling_ makes the selection handler skip this selection, so a refill neither starts the
        // idle watcher nor asks for a preview.
        filling_ = true;
        selectRow(0);
        filling_ = false;
    }
}

void TaskTable::colourAllRows()
{
    coloured_ = options_.isOn(kListColor);
    markedRow_ = rows_.runningRow();
    setUpdatesEnabled(false);
    for (int r = 0; r < rowCount(); ++r)
        colourRow(r);
    setUpdatesEnabled(true);
}

// The status changes every few seconds: only a changed option or mark repaints, and a moved
// mark repaints its two rows, not the whole table.
void TaskTable::followColours()
{
    if (options_.isOn(kListColor) != coloured_) {
        colourAllRows();
        return;
    }
    const int running = rows_.runningRow();
    if (running == markedRow_)
        return;
    // For example, with row 3 marked and row 5 running, markedRow_ becomes 5 and rows 3 and 5 are
    // repainted. A row index with no cells, such as -1, finds no items and paints nothing.
    const int unmarked = std::exchange(markedRow_, running);
    colourRow(unmarked);
    colourRow(markedRow_);
}

void TaskTable::colourRow(int row)
{
    for (int c = 1; c < kColumnCount; ++c)
        if (QTableWidgetItem* item = this->item(row, c))
            paint(item, row, c);
}

// The marked row takes the palette's highlight colours over any column colour. Other rows get the
// column colour when colouring is on and the column has one, otherwise white, with black text.
void TaskTable::paint(QTableWidgetItem* item, int row, int column) const
{
    const bool marked = row == markedRow_;
    const QColor background = coloured_ ? kColumns[column].background : QColor();
    item->setBackground(marked ? palette().highlight() : QBrush(background.isValid() ? background : Qt::white));
    item->setForeground(marked ? palette().highlightedText() : QBrush(Qt::black));
}

int TaskTable::selectedRow() const
{
    // Single selection keeps at most one row selected. The blank row of an empty table lies beyond
    // the rows source and gives -1, as does having no selection.
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty() || selected.first().row() >= rows_.rows().size())
        return -1;
    return selected.first().row();
}

void TaskTable::openNew()
{
    // A minimized main window is restored first, since the new dialog is parented to it.
    if (window()->isMinimized())
        window()->showNormal();
    keepEditor(TaskEditorWindow::openNew(editorUses_, window()));
}

void TaskTable::openSelected(bool readOnly)
{
    // Viewing and editing fetch the task through different calls of the rows source. A null task
    // opens nothing.
    const MediaTask* task = readOnly ? rows_.commandTask(selectedRow()) : rows_.editTask(selectedRow());
    if (!task || raiseOpenEditor(task->name, readOnly))
        return;
    keepEditor(TaskEditorWindow::openRow(editorUses_, *task, readOnly, window()));
}

// A task already open in a dialog of the same kind comes forward instead of a second dialog.
bool TaskTable::raiseOpenEditor(const QString& taskName, bool readOnly)
{
    // Null entries are dropped before any editor is used. An empty name never matches, and a
    // dialog of the other kind, view versus edit, for the same task does not count.
    editors_.removeAll(nullptr);
    for (TaskEditorWindow* editor : std::as_const(editors_)) {
        if (taskName.isEmpty() || editor->taskName() != taskName || editor->readOnly() != readOnly)
            continue;
        editor->showNormal();
        editor->raise();
        editor->activateWindow();
        return true;
    }
    return false;
}

void TaskTable::keepEditor(TaskEditorWindow* editor)
{
    // A null dialog from openRow is ignored. After any save, a minimized main window comes back.
    if (!editor)
        return;
    editors_.append(editor);
    connect(editor, &TaskEditorWindow::saved, this, [this] {
        if (window()->isMinimized())
            window()->showNormal();
    });
}

void TaskTable::playSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // playedNow_ marks the next left click as the one that follows 立即播放; mousePressEvent consumes
    // it.
    playedNow_ = true;
    scheduler_.playNow(rows_.rows()[row].task);
    emit playedNow();
}

void TaskTable::insertSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The preview's media for the row goes to insertAll with the row index. Clearing selectedOnce_
    // lets the next selection start the idle watcher again.
    rows_.insertAll(rows_.preview(row).media, row);
    selectedOnce_ = false;
    emit playedNow();
}

void TaskTable::mousePressEvent(QMouseEvent* event)
{
    // The row is found before the base handler runs; a point outside every row gives -1.
    const int row = rowAt(int(event->position().y()));
    // A right click selects the row under the pointer first, as a left click would.
    if (event->button() == Qt::RightButton && row >= 0)
        selectRow(row);
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Every left click reads and clears playedNow_. So only the first left click after 立即播放 sends
    // false as previewWanted's second argument, and then only on a real row with 预览列表 on.
    const bool afterPlayNow = playedNow_;
    playedNow_ = false;
    if (row >= 0 && row < rows_.rows().size() && options_.isOn(kViewList))
        emit previewWanted(row, !afterPlayNow);
}

// Each notch turns a page: towards the user down, away up.
void TaskTable::wheelEvent(QWheelEvent* event)
{
    // Without focus, the wheel scrolls as usual.
    if (!hasFocus()) {
        QTableWidget::wheelEvent(event);
        return;
    }
    // One wheel notch is 120, so a delta of -240 gives two PageDown presses. A delta under one
    // notch turns no page, and the event is still accepted, so nothing scrolls.
    const int notches = event->angleDelta().y() / 120;
    for (int i = 0; i < qAbs(notches); ++i) {
        QKeyEvent page(QEvent::KeyPress, notches < 0 ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        keyPressEvent(&page);
    }
    event->accept();
}

// Places ten buttons in a row above the table. Filter, sort and show-all go straight to the rows
// source. View, edit, new, delete and switch act through the table, and delete and switch pass it
// a selected row of -1 when no real row is selected.
TaskTablePanel::TaskTablePanel(const TaskTable::Uses& uses, QWidget* parent)
    : QWidget(parent), table_(new TaskTable(uses, this))
{
    TaskTableRows& rows = uses.rows;
    struct Button {
        const char* name;
        const char* text;
        const char* tip;
        std::function<void()> run;
    };
    const Button buttons[] = {
        {"cmdThis_task", "本日", "显示当天内的任务", [&rows] { rows.filter(TaskFilter::Today); }},
        {"cmdWeekOK", "本周", "显示未来7天内的任务", [&rows] { rows.filter(TaskFilter::Week); }},
        {"cmdMonth", "本月", "显示未来30天内的任务", [&rows] { rows.filter(TaskFilter::Month); }},
        {"cmd_ShowAllTaskOK", "全部", "显示全部任务", [&rows] { rows.showAll(); }},
        {"cmdSortTaskDate", "排序", "按开始时间排序", [&rows] { rows.sort(); }},
        {"cmdView", "查看", "", [this] { table_->openSelected(true); }},
        {"cmdDelPlayListOK", "删除", "删除选中表格中的定时播放任务", [this, &rows] { rows.deleteTask(table_->selectedRow()); }},
        {"cmd_mainModiOK", "编辑", "修改选中表格中的定时播放任务", [this] { table_->openSelected(false); }},
        {"cmdNewAddTaskOK", "新建", "新增定时播放任务", [this] { table_->openNew(); }},
        {"cmdTaskSwitch", "开关", "", [this, &rows] { rows.switchTask(table_->selectedRow()); }},
    };
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    for (const Button& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.tip));
        // connect keeps its own copy of each button's function, so the buttons array may go out of
        // scope when the constructor returns.
        connect(button, &QPushButton::clicked, this, b.run);
        bar->addWidget(button);
    }
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(table_, 1);
}

} // namespace tov
