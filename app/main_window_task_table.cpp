/*
 * Builds the media task table from kColumns: one column per entry with a fixed width, zero-width
 * columns hidden, and one placeholder row. The table is read-only and selects one whole row at a
 * time.
 */
#include "app/main_window_task_table.h"

#include <QHeaderView>
#include <QTableWidget>

#include <iterator>

namespace tov {
namespace {

struct Column {
    const char* header;
    int width; // 0: kept for the logic, never shown
    Qt::Alignment alignment;
};

// The column count follows this table, so a new entry adds a column.
const Column kColumns[] = {
    {"序号", 30, Qt::AlignCenter},
    {"             影音任务    ", 242, Qt::AlignLeft | Qt::AlignVCenter},
    {" 开始时间", 67, Qt::AlignCenter},
    {" 结束时间", 67, Qt::AlignCenter},
    {" 个性音量", 67, Qt::AlignCenter},
    {"   播放日期", 100, Qt::AlignCenter},
    {" 模式", 40, Qt::AlignCenter},
    {" 定时", 40, Qt::AlignCenter},
    {" 索引", 0, Qt::AlignCenter},
    {" 开启曲目计数", 0, Qt::AlignCenter},
    {"曲目数", 0, Qt::AlignCenter},
    {"", 0, Qt::AlignCenter},
};

} // namespace

QTableWidget* makeTaskTable(QWidget* parent)
{
    // Starts with the single placeholder row.
    auto* table = new QTableWidget(1, int(std::size(kColumns)), parent);
    table->setObjectName(QStringLiteral("MSHFlexGrid1"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setHighlightSections(false);
    // Fixed sections keep the widths set below.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        const Column& column = kColumns[c];
        auto* header = new QTableWidgetItem(QString::fromUtf8(column.header));
        header->setTextAlignment(column.alignment);
        table->setHorizontalHeaderItem(c, header);
        table->setColumnWidth(c, column.width);
        // Zero-width columns stay in the model but are hidden.
        table->setColumnHidden(c, column.width == 0);
    }
    return table;
}

} // namespace tov
