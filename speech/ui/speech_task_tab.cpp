/*
 * Fills the task table from SpeechTaskRows and turns its buttons, context menu, header click and
 * date search into calls on the rows or on the callbacks in Uses. showRows rebuilds the whole
 * table whenever the rows change or a main option flag changes, so items are never edited in
 * place. Commands act on the table's current row. Delete and switch pass that row straight to
 * SpeechTaskRows, while open and play first turn it into the task's section number through
 * selectedIndex. After delete, switch or show-all, showWindow brings the speech window forward.
 */
#include "speech/ui/speech_task_tab.h"

#include "platform/clock.h"
#include "speech/speech_task_rows.h"
#include "station/main_options.h"
#include "station/ui/named.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tov {
namespace {

// Only the columns the code addresses by name are named. Start + 1 is the end time, Start + 2 and
// Start + 3 the two dates, and Start + 4 the weekdays. Delay and Spare are hidden. ColumnCount
// must match kHeaders and cellsOf, which list 19 entries each.
enum Column { Number, Name, Start = 2, Delay = 16, Switch = 17, Spare = 18, ColumnCount = 19 };

const QStringList kHeaders = {
    QStringLiteral("序号"),     QStringLiteral("          任务名称"), QStringLiteral("开始时间"),
    QStringLiteral("结束时间"), QStringLiteral(" 开始日期"),          QStringLiteral(" 结束日期"),
    QStringLiteral("   播放星期"), QStringLiteral("间隔"),            QStringLiteral("次数"),
    QStringLiteral("音乐音量"), QStringLiteral("提示音"),             QStringLiteral("朗读引擎"),
    QStringLiteral("朗读语速"), QStringLiteral("朗读音量"),           QStringLiteral("背景音乐"),
    QStringLiteral("定位"),     QStringLiteral("延时"),               QStringLiteral("定时"),
    QString(),
};

// Builds one row in column order. row is the 1-based display number, while the task's section
// number goes into the 定位 column through t.number. showRows reads cells[c] for every c below
// ColumnCount, so this list must keep exactly ColumnCount entries.
QStringList cellsOf(int row, const SpeechTask& t)
{
    return {QString::number(row), t.name, t.start.text(), t.end.text(), t.firstDate, t.lastDate,
            t.weekdays, t.interval.text(), t.repeats.text(), t.musicVolume.text(), t.tone.text(), t.voice,
            t.rate.text(), t.speechVolume.text(), t.music, t.number.text(), t.maxDelay.text(), t.enabled.text(),
            QString()};
}

// The light backgrounds of the visible columns while the list colours are on.
QColor columnColour(int column)
{
    // Name, the start and end times, the two dates, the weekdays and the switch column get their
    // own tints. Every other column, hidden ones included, falls through to the shared default
    // below.
    switch (column) {
    case Name:
        return QColor(0xFF, 0xE0, 0xC0);
    case Start:
    case Start + 1:
        return QColor(0xFF, 0xC0, 0xC0);
    case Start + 2:
    case Start + 3:
        return QColor(0xFF, 0xFF, 0xC0);
    case Start + 4:
        return QColor(0xC0, 0xFF, 0xC0);
    case Switch:
        return QColor(0x80, 0xFF, 0x80);
    default:
        break;
    }
    return QColor(0xE0, 0xF0, 0xFF);
}

} // namespace

SpeechTaskTab::SpeechTaskTab(const Uses& uses, QWidget* parent) : QWidget(parent), u_(uses)
{
    table_ = new QTableWidget(0, ColumnCount);
    table_->setObjectName(QStringLiteral("TTS_HFGD_M"));
    table_->setHorizontalHeaderLabels(kHeaders);
    table_->verticalHeader()->setVisible(false);
    // Whole-row single selection makes currentRow the one row every command acts on. With editing
    // off, all changes go through SpeechTaskRows and reach the table again through showRows.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->setColumnHidden(Delay, true);
    table_->setColumnHidden(Spare, true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A double click opens the task read-only, like 查看, not for editing.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { openSelected(true); });
    connect(table_, &QWidget::customContextMenuRequested, this, &SpeechTaskTab::showMenu);
    // Only a click on the start-time header sorts; clicks on other headers do nothing.
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == Start)
            u_.rows.sort();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commandRow());
    layout->addWidget(table_, 1);
    // Both signals redraw the full table; the options flag matters because the colouring follows
    // ListColor. The first showRows fills the table before any signal arrives.
    connect(&u_.rows, &SpeechTaskRows::changed, this, &SpeechTaskTab::showRows);
    connect(&u_.options, &MainOptions::flagChanged, this, &SpeechTaskTab::showRows);
    showRows();
}

QLayout* SpeechTaskTab::commandRow()
{
    auto* row = new QHBoxLayout;
    auto* add = namedButton("cmdTTS_New", QStringLiteral("新建"), QStringLiteral("建立一个新的播音任务"));
    auto* edit = namedButton("cmdTTS_Edit", QStringLiteral("编辑"), QStringLiteral("编辑当前选中的播音任务"));
    delete_ = namedButton("cmdTTS_Delete", QStringLiteral("删除"), QStringLiteral("删除当前选中的播音任务"));
    auto* view = namedButton("cmdTTS_View", QStringLiteral("查看"), QStringLiteral("查看当前选中的播音任务内容"));
    auto* onOff = namedButton("cmdTTS_Switch", QStringLiteral("开关"), QStringLiteral("开启或关闭当前选中的播音任务"));
    auto* all = namedButton("cmdTTS_All", QStringLiteral("全部"), QStringLiteral("查看全部的播音任务列表内容"));
    auto* sort = namedButton("cmdTTS_Sort", QStringLiteral("排序"), QStringLiteral("按开始时间排序"));
    auto* find = namedButton("cmdTTS_FindDate", QStringLiteral("日期查找"), QString());
    // Both search dates start at the clock's today, read once when the row is built.
    const QDate today = u_.clock.now().date();
    from_ = new QDateEdit(today);
    from_->setObjectName(QStringLiteral("DTPickerStart"));
    to_ = new QDateEdit(today);
    to_->setObjectName(QStringLiteral("DTPickerEnd"));
    to_->setToolTip(QStringLiteral("查找从开始日期到结束日期之间范围内的任务"));
    for (QDateEdit* d : {from_, to_}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    connect(add, &QPushButton::clicked, this, [this] { u_.openNew(); });
    connect(edit, &QPushButton::clicked, this, [this] { openSelected(false); });
    connect(delete_, &QPushButton::clicked, this, &SpeechTaskTab::deleteSelected);
    connect(view, &QPushButton::clicked, this, [this] { openSelected(true); });
    connect(onOff, &QPushButton::clicked, this, &SpeechTaskTab::switchSelected);
    connect(all, &QPushButton::clicked, this, [this] {
        u_.rows.showAll();
        u_.showWindow();
    });
    connect(sort, &QPushButton::clicked, &u_.rows, &SpeechTaskRows::sort);
    // The two picked dates go to findByDates as they stand, in from-to order.
    connect(find, &QPushButton::clicked, this, [this] { u_.rows.findByDates(from_->date(), to_->date()); });
    for (QWidget* w : std::initializer_list<QWidget*>{add, edit, delete_, view, onOff, all, sort, from_, to_, find})
        row->addWidget(w);
    row->addStretch();
    return row;
}

void SpeechTaskTab::showRows()
{
    const QList<SpeechTask>& rows = u_.rows.rows();
    // clearContents removes the old items but keeps the row count, so the count is set again
    // afterwards. With no tasks the one row stays blank, because the loop does not run.
    table_->clearContents();
    // An empty table shows one blank row.
    table_->setRowCount(std::max<int>(1, rows.size()));
    // ListColor is read on every redraw; when it is on, each cell except the number column gets
    // its column tint.
    const bool coloured = u_.options.isOn(QStringLiteral("ListColor"));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = cellsOf(r + 1, rows[r]);
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == Name ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            if (coloured && c != Number)
                item->setBackground(columnColour(c));
            table_->setItem(r, c, item);
        }
    }
}

int SpeechTaskTab::selectedIndex() const
{
    // Maps the table row to its task through SpeechTaskRows::task and returns the task's number.
    // When task gives no task, the result is 0, and openSelected and the play action then do
    // nothing.
    const SpeechTask* t = u_.rows.task(table_->currentRow());
    return t ? t->number.value() : 0;
}

void SpeechTaskTab::openSelected(bool readOnly)
{
    // Only a positive section number opens the editor.
    if (const int index = selectedIndex(); index > 0)
        u_.open(index, readOnly);
}

void SpeechTaskTab::deleteSelected()
{
    // The table and the delete button stay disabled until deleteTask returns, and are then enabled
    // again before the window is shown.
    table_->setEnabled(false);
    delete_->setEnabled(false);
    u_.rows.deleteTask(table_->currentRow());
    table_->setEnabled(true);
    delete_->setEnabled(true);
    u_.showWindow();
}

void SpeechTaskTab::switchSelected()
{
    // The table row, not the section number, goes to switchTask.
    u_.rows.switchTask(table_->currentRow());
    u_.showWindow();
}

void SpeechTaskTab::showMenu(const QPoint& at)
{
    // The menu runs modally at the click point, mapped from viewport to screen coordinates. Its
    // actions repeat the buttons, plus 立即播放, which plays the selected task through playNow only
    // when it has a positive section number.
    QMenu menu(this);
    menu.addAction(QStringLiteral("新建任务"), this, [this] { u_.openNew(); });
    menu.addAction(QStringLiteral("编辑任务"), this, [this] { openSelected(false); });
    menu.addAction(QStringLiteral("删除任务"), this, &SpeechTaskTab::deleteSelected);
    menu.addAction(QStringLiteral("查看任务"), this, [this] { openSelected(true); });
    menu.addAction(QStringLiteral("立即播放"), this, [this] {
        if (const int index = selectedIndex(); index > 0)
            u_.playNow(index);
    });
    menu.exec(table_->viewport()->mapToGlobal(at));
}

} // namespace tov
