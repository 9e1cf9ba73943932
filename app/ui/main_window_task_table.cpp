/*
 * Fills and colours the media task table from the station's song store. showRows rebuilds every
 * row when the store emits loaded, then colourRows paints each data cell: the column's tint while
 * the ListColor option is on, white otherwise, and the palette's highlight for the row whose time
 * matches the running task's start text. Colours are redone after a reload, on any status line
 * change, and when the ListColor flag changes. The context menu's one action plays the selected
 * row through the scheduler and then emits playedNow.
 */
#include "app/ui/main_window_task_table.h"

#include "app/station.h"

#include <QAction>
#include <QHeaderView>

#include <iterator>

namespace tov {
namespace {

// Key of the "列表填色" option; flag changes are compared with it ignoring case.
const QString kListColor = QStringLiteral("ListColor");

struct Column {
    const char* header;
    int width; // 0: kept for the logic, never shown
    Qt::Alignment alignment;
    QColor background; // with "列表填色" on; invalid: white
};

// Column 0 holds the row number; each later column takes the MediaTask field at the same position
// minus one in kMediaTaskKeys, so this order must follow that list.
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
// Twelve columns, the last four hidden because their width is 0.
constexpr int kColumnCount = int(std::size(kColumns));

// The column index only picks the alignment; showRows passes k + 1 for the k-th task field.
QTableWidgetItem* cell(const QString& text, int column)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(kColumns[column].alignment);
    return item;
}

} // namespace

TaskTable::TaskTable(Station& station, QWidget* parent)
    : QTableWidget(1, kColumnCount, parent), station_(station)
{
    setObjectName(QStringLiteral("MSHFlexGrid1"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    setUpColumns();
    addPlayNowAction();

    // A reload rebuilds every row, which also recolours them.
    connect(&station.songs(), &SongStore::loaded, this, &TaskTable::showRows);
    // The running task never changes without a status text: a start and an end rewrite the
    // caption, the stopped state the media text. Those are the moments to mark its row again.
    connect(&station.status(), &StatusLine::changed, this, &TaskTable::colourRows);
    // flagChanged fires for every option, so only the list colour key triggers a repaint.
    connect(&station.options(), &MainOptions::flagChanged, this, [this](const QString& key) {
        if (key.compare(kListColor, Qt::CaseInsensitive) == 0)
            colourRows();
    });
    showRows();
}

void TaskTable::setUpColumns()
{
    horizontalHeader()->setHighlightSections(false);
    // Fixed sections keep the widths below; the user cannot drag them.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& column = kColumns[c];
        auto* header = new QTableWidgetItem(QString::fromUtf8(column.header));
        header->setTextAlignment(column.alignment);
        setHorizontalHeaderItem(c, header);
        setColumnWidth(c, column.width);
        // Hidden columns still receive items from showRows, so their values stay in the table.
        setColumnHidden(c, column.width == 0);
    }
}

void TaskTable::addPlayNowAction()
{
    auto* playNow = new QAction(QStringLiteral("立即播放"), this);
    playNow->setObjectName(QStringLiteral("mnuPlayOne"));
    connect(playNow, &QAction::triggered, this, &TaskTable::playSelected);
    addAction(playNow);
    // A right click shows the widget's own actions, here the single play action.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TaskTable::showRows()
{
    const QList<MediaTask>& rows = station_.songs().rows();
    clearContents();
    // An empty table keeps one blank row, so it still reads as a table.
    setRowCount(qMax(1, int(rows.size())));
    for (int r = 0; r < rows.size(); ++r) {
        setItem(r, 0, cell(QString::number(r + 1), 0));
        // The task field for kMediaTaskKeys[k] goes into column k + 1, after the number column.
        for (int k = 0; k < int(kMediaTaskKeys.size()); ++k)
            setItem(r, k + 1, cell(rows[r].*kMediaTaskKeys[k].field, k + 1));
    }
    colourRows();
}

void TaskTable::colourRows()
{
    const bool coloured = station_.options().isOn(kListColor);
    const int running = runningRow();
    for (int r = 0; r < rowCount(); ++r) {
        // Starting at 1 leaves the number column in its default look.
        for (int c = 1; c < kColumnCount; ++c) {
            QTableWidgetItem* item = this->item(r, c);
            // Cells of the blank placeholder row have no item and are skipped.
            if (!item)
                continue;
            const bool marked = r == running;
            // With the option off the colour is invalid and the cell turns white; columns 0 and 9
            // to 11 have no tint and stay white even with it on.
            const QColor background = coloured ? kColumns[c].background : QColor();
            item->setBackground(marked ? palette().highlight() : QBrush(background.isValid() ? background : Qt::white));
            item->setForeground(marked ? palette().highlightedText() : QBrush(Qt::black));
        }
    }
}

// The first row with the running task's start text; −1 while no task runs.
int TaskTable::runningRow() const
{
    // Empty when no task runs, giving −1 and no marked row.
    const QString start = station_.running().curStartText;
    if (start.isEmpty())
        return -1;
    const QList<MediaTask>& rows = station_.songs().rows();
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].Time == start)
            return r;
    return -1;
}

void TaskTable::playSelected()
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    const QList<MediaTask>& rows = station_.songs().rows();
    // Also stops on the placeholder row of an empty table: row 0 is not below a size of 0.
    if (selected.isEmpty() || selected.first().row() >= rows.size())
        return;
    station_.scheduler().playNow(rows[selected.first().row()]);
    emit playedNow();
}

} // namespace tov
