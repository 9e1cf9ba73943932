/*
 * A tab that mirrors ScriptList in a read-only table and redraws it whenever the list or the main
 * options change. Rows are selected whole, one at a time. The table's current row number is passed
 * to the list, which maps it to a script. Buttons become list calls such as search, show-all and
 * delete, or they open the editor through the openEditor callback.
 */
#include "speech/ui/scripts_tab.h"

#include "speech/script_list.h"
#include "speech/speech_fields.h"
#include "station/main_options.h"
#include "station/ui/named.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tov {
namespace {

// Column order of the table. Index holds the script's number and Spare stays empty; both are
// hidden. ColumnCount sizes the table.
enum Column { Number, Title, Index, Text, Spare, ColumnCount };

// The list shows a text on one line.
QString oneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

} // namespace

ScriptsTab::ScriptsTab(const Uses& uses, QWidget* parent) : QWidget(parent), u_(uses)
{
    table_ = new QTableWidget(0, ColumnCount);
    table_->setObjectName(QStringLiteral("HFGd_Presentation"));
    // The leading spaces pad the header text and so widen the Title column, which is sized to its
    // contents.
    table_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("          文稿主题"),
                                       QStringLiteral("定位"), QStringLiteral("                         文稿内容"),
                                       QString()});
    table_->verticalHeader()->setVisible(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setColumnHidden(Index, true);
    table_->setColumnHidden(Spare, true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(Text, QHeaderView::Stretch);
    // A double-click on any cell opens the current row in View mode.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { openSelected(ScriptEditor::Mode::View); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commandRow());
    layout->addWidget(table_, 1);
    connect(&u_.list, &ScriptList::changed, this, &ScriptsTab::showRows);
    // Any flag change triggers a redraw, because showRows reads the ListColor flag.
    connect(&u_.options, &MainOptions::flagChanged, this, &ScriptsTab::showRows);
    showRows();
}

QLayout* ScriptsTab::commandRow()
{
    auto* row = new QHBoxLayout;
    auto* add = namedButton("cmdP_New", QStringLiteral("新建"), QStringLiteral("建立一份新文稿"));
    delete_ = namedButton("cmdP_Delete", QStringLiteral("删除"), QStringLiteral("删除当前选中的文稿"));
    auto* edit = namedButton("cmdP_Edit", QStringLiteral("编辑"), QStringLiteral("编辑当前选中的文稿"));
    auto* view = namedButton("cmdP_View", QStringLiteral("查看"), QStringLiteral("查看当前选中的文稿"));
    auto* all = namedButton("cmdP_All", QStringLiteral("全部"), QStringLiteral("查看全部的文稿列表内容"));
    auto* listen = namedButton("cmdP_Listen", QStringLiteral("试听"), QStringLiteral("试听当前选中的文稿"));
    keyword_ = new QLineEdit;
    keyword_->setObjectName(QStringLiteral("txtKeyword"));
    auto* find = namedButton("cmdP_Find", QStringLiteral("关键字查找"), QStringLiteral("查找所有文稿主题名称所包含的字"));
    connect(add, &QPushButton::clicked, this, [this] { u_.openEditor(ScriptEditor::Mode::Add, Script()); });
    connect(delete_, &QPushButton::clicked, this, &ScriptsTab::deleteSelected);
    connect(edit, &QPushButton::clicked, this, [this] { openSelected(ScriptEditor::Mode::Edit); });
    connect(view, &QPushButton::clicked, this, [this] { openSelected(ScriptEditor::Mode::View); });
    // Connected straight to the list; no tab code runs.
    connect(all, &QPushButton::clicked, &u_.list, &ScriptList::showAll);
    connect(listen, &QPushButton::clicked, this, &ScriptsTab::listenSelected);
    // The search uses the box's text as it is, empty or not.
    connect(find, &QPushButton::clicked, this, [this] { u_.list.search(keyword_->text()); });
    // initializer_list<QWidget*> gives buttons and the line edit a common type; a plain braced
    // list of mixed pointer types would not deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{add, delete_, edit, view, all, listen, keyword_, find})
        row->addWidget(w);
    row->addStretch();
    return row;
}

void ScriptsTab::showRows()
{
    const QList<Script>& rows = u_.list.rows();
    // clearContents deletes the items but keeps the headers; setRowCount then sets the size.
    table_->clearContents();
    // An empty list shows one blank row.
    table_->setRowCount(std::max<int>(1, rows.size()));
    // Read once per redraw; cells are coloured only while ListColor is on.
    const bool coloured = u_.options.isOn(QStringLiteral("ListColor"));
    for (int r = 0; r < rows.size(); ++r) {
        // The first column is the 1-based display position; Index holds the script's own number.
        const QStringList cells = {QString::number(r + 1), rows[r].title, QString::number(rows[r].number),
                                   oneLine(rows[r].text), QString()};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Stored as red + 256 × green + 65536 × blue: 12640511 and 12632319.
            if (coloured && (c == Title || c == Text))
                item->setBackground(c == Title ? QColor(0xFF, 0xE0, 0xC0) : QColor(0xFF, 0xC0, 0xC0));
            // The table takes ownership of the item.
            table_->setItem(r, c, item);
        }
    }
}

void ScriptsTab::openSelected(ScriptEditor::Mode mode)
{
    // Nothing opens when script() gives null for the current row.
    if (const Script* s = u_.list.script(table_->currentRow()))
        u_.openEditor(mode, *s);
}

void ScriptsTab::deleteSelected()
{
    // Disabled around the call, so the table and button take no input while deleteScript runs,
    // including during any dialog it opens.
    table_->setEnabled(false);
    delete_->setEnabled(false);
    u_.list.deleteScript(table_->currentRow(), keyword_->text());
    table_->setEnabled(true);
    delete_->setEnabled(true);
}

void ScriptsTab::listenSelected()
{
    if (const Script* s = u_.list.script(table_->currentRow()))
        u_.fields.setText(u_.library.readText(s->title));
}

} // namespace tov
