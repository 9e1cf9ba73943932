/*
 * Builds a frameless window from three stacked panels (the playback settings, the subtitle list
 * and the fields of one subtitle) and keeps them in step with the subtitle parts. Signals from the
 * store, the editing state and the scheduler run the show functions, which only copy state into
 * widgets. Operator actions go the other way, through settingChanged, the editing calls and the
 * store. While showSettings writes into the widgets, showing_ is set, so the slots that react to
 * widget changes do nothing. Visibility is kept in WindowStates, and closing the window only hides
 * it.
 */
#include "subtitle/ui/subtitle_window.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/qt_dialogs.h"
#include "station/main_options.h"
#include "station/program_info.h"
#include "station/ui/inner_window.h"
#include "station/ui/named.h"
#include "station/ui/title_bar.h"
#include "station/ui/typed_time_fields.h"
#include "station/window_states.h"
#include "subtitle/subtitle_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tov {
namespace {

// Both formats are used to parse stored records in loadFields and to write them back in
// typedRecord, so records keep their dates and times as text in these shapes.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
// resetFields puts this date into the end-date field.
const QDate kEndOfTime(2099, 12, 31);
// showEditState uses the red style while the settings differ from the saved ones, and the blue
// style otherwise.
const QString kNormalButton = QStringLiteral("QPushButton { color: white; background: rgb(0, 128, 204); }");
const QString kModifiedButton = QStringLiteral("QPushButton { color: white; background: rgb(255, 0, 0); }");

// A caption with the least width of its column; fitColumns can widen a column but never narrows it
// below this width.
struct Column {
    const char* caption;
    int width;
};
// There are nine columns, and showList fills nine cells per row to match. The last column has no
// caption and no width; listPanel hides it and fitColumns skips it.
const Column kColumns[] = {{"序号", 30},      {"             字幕任务", 260}, {"开始时间", 56},
                           {"结束时间", 56},  {" 开始日期", 69},           {" 结束日期", 69},
                           {"   播放星期   ", 90}, {"定时", 30},              {"", 0}};
// The list colouring option: one colour per column, from column 1.
const char* const kColumnColours[] = {"#FFE0C0", "#FFC0C0", "#FFC080", "#FFFFC0", "#FFFFC0",
                                      "#C0FFC0", "#80FFFF", "#80FF80"};
// fitColumns leaves this column at its fixed width, so long subtitle text is cut here rather than
// widening the table.
constexpr int kContentColumn = 1;
// Clicking this column's header asks the editing state to sort the list.
constexpr int kStartColumn = 2;

// A combo box with a name, a list of items and a first choice. Because the box is not editable,
// setCurrentText only selects an item whose text matches; an initial text that is not in the list
// leaves the first item selected.
QComboBox* combo(const char* name, const QStringList& items, const QString& initial)
{
    auto* box = named(new QComboBox, name);
    box->addItems(items);
    box->setCurrentText(initial);
    return box;
}

// The end is included when a step reaches it: numbers(10, 50, 10) gives 10, 20, 30, 40, 50. The
// step must be positive for the loop to end.
QStringList numbers(int from, int to, int step)
{
    QStringList out;
    for (int n = from; n <= to; n += step)
        out << QString::number(n);
    return out;
}

// The label has no parent until a layout it is added to hands it to the panel.
QLabel* label(const QString& text)
{
    return new QLabel(text);
}

} // namespace

// The panels are built before any connection or show call, because every show function uses the
// widget pointers that the panels set.
SubtitleWindow::SubtitleWindow(const Uses& uses, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), u_(uses)
{
    setObjectName(SubtitleParts::kWindow);
    setWindowTitle(QStringLiteral("字幕任务"));
    keepInReach(this);
    dragByBackground(this);
    auto* all = new QVBoxLayout(this);
    // The title bar's hide button goes through hideWindow, so an open edit is closed just as it is
    // on a close event.
    all->addWidget(titleBar(this, {.title = QStringLiteral("字幕播放——播放、滚动显示字幕"), .hide = [this] { hideWindow(); }}));
    all->addWidget(settingsPanel());
    all->addWidget(listPanel(), 1);
    all->addWidget(fieldsPanel());
    resize(820, 640);
    takeTypedDigits(this);

    SubtitleParts& parts = u_.parts;
    connect(&parts.store, &SubtitleStore::loaded, this, &SubtitleWindow::showList);
    connect(&parts.store, &SubtitleStore::sorted, this, &SubtitleWindow::showList);
    // After a save, the list is rebuilt and the fields start again empty, so the saved subtitle is
    // not left in the editor.
    connect(&parts.store, &SubtitleStore::saved, this, [this] {
        showList();
        resetFields();
    });
    connect(&parts.store, &SubtitleStore::settingsChanged, this, &SubtitleWindow::showSettings);
    connect(&parts.editing, &SubtitleEditing::changed, this, &SubtitleWindow::showEditState);
    connect(&parts.scheduler, &SubtitleScheduler::lineChanged, this, &SubtitleWindow::showPreview);
    // Only the ListColor flag matters here, because colourRow reads it while the list is rebuilt.
    connect(&u_.options, &MainOptions::flagChanged, this, [this](const QString& key) {
        if (key == QLatin1String("ListColor"))
            showList();
    });
    // The window follows only its own key in WindowStates; other windows' changes are ignored.
    connect(&u_.windows, &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window == SubtitleParts::kWindow)
            setVisible(visible);
    });
    // This is the first fill from the current state. showSettings calls showEditState and
    // showPreview itself, so those two also run again after it.
    showList();
    showSettings();
    showEditState();
    resetFields();
    showPreview();
    // The starting visibility comes from WindowStates, not from Qt's default of hidden.
    setVisible(u_.windows.isVisible(SubtitleParts::kWindow));
}

QWidget* SubtitleWindow::settingsPanel()
{
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    // The button ids are the mode numbers, 1, 0 and 2, not the order on screen; checkedId and
    // button(s.mode) depend on this.
    modes_ = new QButtonGroup(this);
    const struct {
        int mode;
        const char* caption;
        const char* tip;
    } modes[] = {{1, "列表循环", "从列表的第一行播放至最后一行再回到第一行重新播放"},
                 {0, "定时播放 （按照字幕任务列表设定的时间显示字幕）", "按照设定的开始时间和结束时间进行播放"},
                 {2, "一次播放", ""}};
    auto* modeRow = new QHBoxLayout;
    for (const auto& m : modes) {
        auto* option = new QRadioButton(QString::fromUtf8(m.caption));
        // The object name carries the mode number, for example OptScrollMode0 for the timed mode.
        option->setObjectName(QStringLiteral("OptScrollMode%1").arg(m.mode));
        option->setToolTip(QString::fromUtf8(m.tip));
        option->setVisible(m.mode != 2); // not offered in this layout
        modes_->addButton(option, m.mode);
        modeOptions_ << option;
        modeRow->addWidget(option);
    }
    modeRow->addStretch(1);
    grid->addLayout(modeRow, 0, 0, 1, 8);

    changeMinutesBox_ = combo("cboSC_ChangeTime", numbers(0, 60, 1), QStringLiteral("0"));
    changeMinutesBox_->setToolTip(QStringLiteral("选择\"0\"表示没有切换时间"));
    // The first item is the page entry and the rest are the numbers 1 to 5. The chosen text is
    // stored whole in s.move, and showSettings hides the unit label in page mode.
    moveBox_ = combo("cboCrollLeftMove", QStringList{QStringLiteral("翻页")} + numbers(1, 5, 1),
                              QStringLiteral("5"));
    moveUnit_ = named(label(QStringLiteral("点")), "lblMoveUnit");
    // The list holds 9 + 5 + 29 = 43 entries: 1 to 9, 10 to 50 in tens, and 2000 to 30000 in
    // thousands.
    jumpBox_ = combo("cboTurner", numbers(1, 9, 1) + numbers(10, 50, 10) + numbers(2000, 30000, 1000),
                       QStringLiteral("50"));
    // The list holds 410 entries, 0 to 4090 in tens. The box is editable, so typed values go
    // through typeTop instead of settingChanged.
    topBox_ = combo("cboTop", numbers(0, 4090, 10), QStringLiteral("50"));
    topBox_->setEditable(true);
    grid->addWidget(label(QStringLiteral("切换时间")), 1, 0);
    grid->addWidget(changeMinutesBox_, 1, 1);
    grid->addWidget(label(QStringLiteral("分（循环有效）")), 1, 2);
    grid->addWidget(label(QStringLiteral("左移速度")), 1, 3);
    grid->addWidget(moveBox_, 1, 4);
    grid->addWidget(moveUnit_, 1, 5);
    grid->addWidget(label(QStringLiteral("跳跃时间")), 2, 0);
    grid->addWidget(jumpBox_, 2, 1);
    grid->addWidget(label(QStringLiteral("ms")), 2, 2);
    grid->addWidget(label(QStringLiteral("水平坐标")), 2, 3);
    grid->addWidget(topBox_, 2, 4);

    hideLogoAndClockCheck_ = named(new QCheckBox(QStringLiteral("隐藏台标和时间")), "chkNoLogoTime");
    hideLogoAndClockCheck_->setToolTip(QStringLiteral("勾选表示字幕播放不显示台标和时间，不勾选则表示主控面板设置有效"));
    bandCheck_ = named(new QCheckBox(QStringLiteral("背景色")), "chkSetBackcolor");
    bandCheck_->setToolTip(QStringLiteral("添加字幕背景底色"));
    bandColourButton_ = named(new QPushButton, "cmdBackColor");
    bandColourButton_->setFixedWidth(40);
    fontButton_ = named(new QPushButton(QStringLiteral("选择字体")), "cmdFont");
    saveSettingsButton_ = named(new QPushButton(QStringLiteral("保存设置")), "cmdSaveSet");
    grid->addWidget(hideLogoAndClockCheck_, 1, 6);
    grid->addWidget(bandCheck_, 2, 6);
    grid->addWidget(bandColourButton_, 2, 7);
    grid->addWidget(fontButton_, 3, 6);
    grid->addWidget(saveSettingsButton_, 3, 7);
    preview_ = named(new QLabel, "lblPreview");
    preview_->setFixedHeight(60);
    preview_->setToolTip(QStringLiteral("预览"));
    grid->addWidget(preview_, 3, 0, 1, 6);

    connect(modes_, &QButtonGroup::idClicked, this, &SubtitleWindow::modeChosen);
    // activated fires only on the operator's choice, not on setCurrentText, so showSettings
    // writing these boxes does not echo back as an edit.
    for (QComboBox* box : {changeMinutesBox_, moveBox_, jumpBox_})
        connect(box, &QComboBox::activated, this, &SubtitleWindow::settingChanged);
    // currentTextChanged also fires on changes made in code, hence the showing_ check. When
    // typeTop returns other text than was typed, the box is rewritten, and this slot runs again
    // with the corrected text.
    connect(topBox_, &QComboBox::currentTextChanged, this, [this](const QString& typed) {
        if (showing_)
            return;
        const QString shown = u_.parts.editing.typeTop(typed);
        if (shown != typed)
            topBox_->setCurrentText(shown);
    });
    // clicked is not emitted by setChecked, so showSettings ticking these boxes does not count as
    // an edit.
    connect(hideLogoAndClockCheck_, &QCheckBox::clicked, this, &SubtitleWindow::settingChanged);
    connect(bandCheck_, &QCheckBox::clicked, this, &SubtitleWindow::settingChanged);
    connect(bandColourButton_, &QPushButton::clicked, this, &SubtitleWindow::chooseBandColour);
    connect(fontButton_, &QPushButton::clicked, this, [this] {
        // The dialog starts from the stored font, and its result goes straight to the store.
        u_.parts.store.saveFont(u_.dialogs.chooseFont(u_.parts.store.settings().font));
    });
    connect(saveSettingsButton_, &QPushButton::clicked, this, [this] { u_.parts.editing.saveSettings(); });
    // A press on the preview redraws it; see eventFilter.
    preview_->installEventFilter(this);
    return panel;
}

QWidget* SubtitleWindow::listPanel()
{
    // The table starts with one row and as many columns as kColumns.
    recordTable_ = named(new QTableWidget(1, int(std::size(kColumns))), "MSHFGfont");
    recordTable_->setToolTip(QStringLiteral("双击该行可以编辑字幕"));
    recordTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    recordTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    recordTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recordTable_->verticalHeader()->hide();
    QStringList captions;
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        captions << QString::fromUtf8(kColumns[c].caption);
        recordTable_->setColumnWidth(c, kColumns[c].width);
    }
    recordTable_->setHorizontalHeaderLabels(captions);
    // Column 8 is the captionless last column of kColumns.
    recordTable_->setColumnHidden(8, true);
    // The filter sits on the viewport, where the wheel events arrive, not on the table itself.
    recordTable_->viewport()->installEventFilter(this);
    // A single click only shows the row's text in the editor, without starting an edit. The size
    // check skips the placeholder row that an empty list shows.
    connect(recordTable_, &QTableWidget::cellClicked, this, [this](int row) {
        u_.parts.editing.setStatus(SubtitleEditing::kClickHint);
        if (row < u_.parts.store.records().size())
            contentEdit_->setPlainText(u_.parts.store.records()[row].content);
    });
    // beginEdit runs before loadFields, so the editing state knows the row before the fields show
    // its values; the placeholder row of an empty list is ignored.
    connect(recordTable_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= u_.parts.store.records().size())
            return;
        u_.parts.editing.beginEdit(row);
        loadFields(row);
    });
    connect(recordTable_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == kStartColumn)
            u_.parts.editing.askToSort();
    });
    return recordTable_;
}

QWidget* SubtitleWindow::fieldsPanel()
{
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    // The filter refuses Return and Enter in this editor; see eventFilter.
    contentEdit_ = named(new QPlainTextEdit, "txtFont");
    contentEdit_->setFixedHeight(56);
    contentEdit_->installEventFilter(this);
    grid->addWidget(contentEdit_, 0, 0, 1, 8);
    // The warning starts hidden; showWarning toggles it on every text change.
    warning_ = named(label(SubtitleEditing::kTooLongWarning), "lblWarning");
    warning_->setStyleSheet(QStringLiteral("color: red;"));
    warning_->hide();
    grid->addWidget(warning_, 1, 0, 1, 8);

    startDateEdit_ = named(new QDateEdit, "DTP_FontDateStart");
    endDateEdit_ = named(new QDateEdit, "DTP_FontDateEnd");
    for (QDateEdit* d : {startDateEdit_, endDateEdit_}) {
        d->setDisplayFormat(kDateFormat);
        d->setCalendarPopup(true);
    }
    grid->addWidget(label(QStringLiteral("日期范围")), 2, 0);
    grid->addWidget(startDateEdit_, 2, 1);
    grid->addWidget(endDateEdit_, 2, 2);

    auto* week = new QHBoxLayout;
    week->addWidget(label(QStringLiteral("星期")));
    // weekdays_ holds one box per character of kFullWeek, in the same order; loadFields and
    // typedRecord match box d with kFullWeek.at(d).
    for (const QChar day : kFullWeek) {
        auto* box = new QCheckBox(QString(day));
        box->setObjectName(QStringLiteral("chkWeek") + day);
        if (day == u'六' || day == u'日')
            box->setStyleSheet(QStringLiteral("color: red;"));
        weekdays_ << box;
        week->addWidget(box);
    }
    grid->addLayout(week, 2, 3, 1, 5);

    startTimeEdit_ = named(new QTimeEdit, "DTPStart");
    endTimeEdit_ = named(new QTimeEdit, "DTPend");
    // The fields show only hours and minutes; typedRecord writes the seconds as 00.
    for (QTimeEdit* t : {startTimeEdit_, endTimeEdit_})
        t->setDisplayFormat(QStringLiteral("HH:mm"));
    // The switch has exactly the two values, on and off, and starts on.
    switchBox_ = combo("cboScrollSwicth", {kSwitchOn, kSwitchOff}, kSwitchOn);
    grid->addWidget(label(QStringLiteral("时间范围")), 3, 0);
    grid->addWidget(startTimeEdit_, 3, 1);
    grid->addWidget(endTimeEdit_, 3, 2);
    grid->addWidget(label(QStringLiteral("定时")), 3, 3);
    grid->addWidget(switchBox_, 3, 4);

    newButton_ = named(new QPushButton(QStringLiteral("新建")), "cmdNew");
    saveButton_ = named(new QPushButton(QStringLiteral("保存")), "cmdSave");
    cancelButton_ = named(new QPushButton(QStringLiteral("取消")), "cmdCancel");
    deleteButton_ = named(new QPushButton(QStringLiteral("删除")), "cmdDelete");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {newButton_, saveButton_, cancelButton_, deleteButton_})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 8);
    status_ = named(new QLabel, "lblStatus");
    grid->addWidget(status_, 5, 0, 1, 8);

    connect(contentEdit_, &QPlainTextEdit::textChanged, this, &SubtitleWindow::showWarning);
    // New and Save both send the fields as typed; the editing state decides what is done with
    // them.
    connect(newButton_, &QPushButton::clicked, this, [this] { u_.parts.editing.create(typedRecord()); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { u_.parts.editing.finishEdit(typedRecord()); });
    // Cancel also clears the text, which a single click may have put there without an edit.
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        u_.parts.editing.cancelEdit();
        contentEdit_->clear();
    });
    // The current row is sent as it is, which can be the placeholder row or -1 when nothing is
    // selected.
    connect(deleteButton_, &QPushButton::clicked, this, [this] { u_.parts.editing.remove(recordTable_->currentRow()); });
    return panel;
}

void SubtitleWindow::showList()
{
    const QList<SubtitleRecord>& records = u_.parts.store.records();
    // An empty list still shows one empty row under the header.
    recordTable_->setRowCount(std::max<int>(1, int(records.size())));
    // clearContents drops the old items, along with their colours, before the new rows are
    // written.
    recordTable_->clearContents();
    for (int row = 0; row < records.size(); ++row) {
        const SubtitleRecord& r = records[row];
        // The nine cells follow kColumns: a 1-based number, the text, the two times, the two
        // dates, the weekdays, the switch, and an empty hidden cell.
        const QStringList cells{QString::number(row + 1), r.content,   r.start.text(),       r.end.text(), r.firstDate,
                                r.lastDate,               r.weekdays, r.enabled.text(), QString()};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Cells from the start-date column onward are centred.
            if (c >= 4)
                item->setTextAlignment(Qt::AlignCenter);
            recordTable_->setItem(row, c, item);
        }
        colourRow(row);
    }
    // Widths are fitted after every cell is filled, so they follow the new contents.
    fitColumns();
}

// The widths are the least each column gets: a font or a scale that needs more widens it, so no
// date or header is cut. The subtitle text alone may be cut, where the row shows in full below.
void SubtitleWindow::fitColumns()
{
    // The loop stops before the hidden last column, and skips the content column so that it stays
    // at 260.
    for (int c = 0; c < int(std::size(kColumns)) - 1; ++c) {
        if (c == kContentColumn)
            continue;
        recordTable_->resizeColumnToContents(c);
        // resizeColumnToContents can make a column narrower than its least width, and the max
        // restores that width. For example, a date column at 69 that needs 80 becomes 80, while
        // one that needs 50 stays at 69.
        recordTable_->setColumnWidth(c, std::max(kColumns[c].width, recordTable_->columnWidth(c)));
    }
}

// Rows stay uncoloured when ListColor is off. Column 0 (the number) is never coloured, and column
// c takes kColumnColours[c - 1], so the eight colours cover columns 1 to 8. Empty cells have no
// item and are skipped.
void SubtitleWindow::colourRow(int row)
{
    if (!u_.options.isOn(QStringLiteral("ListColor")))
        return;
    for (int c = 1; c < int(std::size(kColumns)); ++c)
        if (QTableWidgetItem* item = recordTable_->item(row, c))
            item->setBackground(QColor(QString::fromLatin1(kColumnColours[c - 1])));
}

void SubtitleWindow::showSettings()
{
    const SubtitleSettings& s = u_.parts.store.settings();
    // While showing_ is set, the topBox slot and settingChanged ignore the changes made below.
    showing_ = true;
    // A mode with no matching button leaves the current choice checked.
    if (QAbstractButton* mode = modes_->button(s.mode))
        mode->setChecked(true);
    changeMinutesBox_->setCurrentText(QString::number(s.changeMinutes));
    // The switch minutes apply only to the looping modes, so the box is greyed out in timed mode.
    changeMinutesBox_->setEnabled(s.mode != SubtitleSettings::Timed);
    moveBox_->setCurrentText(s.move);
    moveUnit_->setVisible(!s.pageMode());
    jumpBox_->setCurrentText(QString::number(s.jumpMs));
    // The top box is written only when its number differs, so a box already showing the stored
    // value is left as it stands.
    if (topBox_->currentText() != QString::number(s.top))
        topBox_->setCurrentText(QString::number(s.top));
    hideLogoAndClockCheck_->setChecked(s.hideLogoAndClock);
    bandCheck_->setChecked(s.bandShown);
    bandColourButton_->setStyleSheet(
        QStringLiteral("background: %1;").arg(platform::toQColor(s.bandColor).name()));
    // showing_ is cleared before the calls below, which only write widgets that have no edit
    // slots.
    showing_ = false;
    showEditState();
    showPreview();
}

// While a subtitle is being edited, New and the list are locked and only Save is offered; the
// settings button is enabled, and red, only while the settings are unsaved.
void SubtitleWindow::showEditState()
{
    const SubtitleEditing& editing = u_.parts.editing;
    newButton_->setEnabled(!editing.editing());
    recordTable_->setEnabled(!editing.editing());
    saveButton_->setEnabled(editing.editing());
    status_->setText(editing.status());
    saveSettingsButton_->setEnabled(editing.settingsDirty());
    saveSettingsButton_->setStyleSheet(editing.settingsDirty() ? kModifiedButton : kNormalButton);
}

void SubtitleWindow::showPreview()
{
    // The preview draws the scheduler's current line in the stored font and its colour, and shows
    // nothing while the line is not visible.
    const SubtitleScheduler::Line& line = u_.parts.scheduler.line();
    const platform::StoredFont& font = u_.parts.store.settings().font;
    preview_->setFont(platform::toQFont(font));
    preview_->setStyleSheet(QStringLiteral("color: %1;").arg(platform::toQColor(font.color).name()));
    preview_->setText(line.visible ? line.text : QString());
}

// The warning shows whenever the store finds that the typed text does not fit.
void SubtitleWindow::showWarning() { warning_->setVisible(!SubtitleStore::contentFits(contentEdit_->toPlainText())); }

// After every list rebuild the fields start again: today to 2099-12-31, every weekday, now
// to ten minutes later, switched on.
void SubtitleWindow::resetFields()
{
    const QDateTime now = u_.clock.now();
    // Seconds are dropped, so the start time is a whole minute.
    const QTime minute(now.time().hour(), now.time().minute());
    contentEdit_->clear();
    startDateEdit_->setDate(now.date());
    endDateEdit_->setDate(kEndOfTime);
    for (QCheckBox* day : weekdays_)
        day->setChecked(true);
    startTimeEdit_->setTime(minute);
    // addSecs wraps past midnight, so a start of 23:55 gives an end of 00:05.
    endTimeEdit_->setTime(minute.addSecs(600));
    switchBox_->setCurrentText(kSwitchOn);
}

// The row must be a valid index into the records; both callers check this first.
void SubtitleWindow::loadFields(int row)
{
    const SubtitleRecord& r = u_.parts.store.records()[row];
    contentEdit_->setPlainText(r.content);
    startTimeEdit_->setTime(QTime::fromString(r.start.text(), kTimeFormat));
    endTimeEdit_->setTime(QTime::fromString(r.end.text(), kTimeFormat));
    startDateEdit_->setDate(QDate::fromString(r.firstDate, kDateFormat));
    endDateEdit_->setDate(QDate::fromString(r.lastDate, kDateFormat));
    for (int d = 0; d < weekdays_.size(); ++d)
        weekdays_[d]->setChecked(r.weekdays.contains(kFullWeek.at(d)));
    // A record with an empty switch shows as on.
    switchBox_->setCurrentText(r.enabled.text().isEmpty() ? kSwitchOn : r.enabled.text());
}

SubtitleRecord SubtitleWindow::typedRecord() const
{
    SubtitleRecord r;
    r.content = contentEdit_->toPlainText();
    // The seconds are always written as 00, so 08:30 is stored as "08:30:00".
    r.start = startTimeEdit_->time().toString(QStringLiteral("HH:mm:00"));
    r.end = endTimeEdit_->time().toString(QStringLiteral("HH:mm:00"));
    r.firstDate = startDateEdit_->date().toString(kDateFormat);
    r.lastDate = endDateEdit_->date().toString(kDateFormat);
    // Ticked days are joined in kFullWeek order, whatever order they were clicked in. With no day
    // ticked, the text is empty.
    for (int d = 0; d < weekdays_.size(); ++d)
        if (weekdays_[d]->isChecked())
            r.weekdays += kFullWeek.at(d);
    r.enabled = switchBox_->currentText();
    return r;
}

// All the settings boxes are read at once, not only the one that changed. The top value is not
// read here; it goes through typeTop instead.
void SubtitleWindow::settingChanged()
{
    if (showing_)
        return;
    SubtitleSettings& s = u_.parts.store.editSettings();
    // checkedId is -1 when no mode button is checked, and the stored mode is kept in that case.
    s.mode = modes_->checkedId() < 0 ? s.mode : modes_->checkedId();
    s.changeMinutes = changeMinutesBox_->currentText().toInt();
    s.move = moveBox_->currentText();
    s.jumpMs = jumpBox_->currentText().toInt();
    s.hideLogoAndClock = hideLogoAndClockCheck_->isChecked();
    s.bandShown = bandCheck_->isChecked();
    // Telling the editing state marks the settings as unsaved, which turns the save button red
    // through showEditState.
    u_.parts.editing.settingsEdited();
    u_.parts.store.settingsEdited(); // the band follows its box at once
}

void SubtitleWindow::modeChosen(int mode)
{
    // Choosing the timed mode first asks to sort the list, then stores the mode like any other
    // setting.
    if (mode == SubtitleSettings::Timed)
        u_.parts.editing.askToSort();
    settingChanged();
}

void SubtitleWindow::chooseBandColour()
{
    const std::optional<int> chosen = u_.dialogs.chooseColor(u_.parts.store.settings().bandColor);
    // A cancelled dialog gives no value, and nothing changes.
    if (!chosen)
        return;
    u_.parts.store.editSettings().bandColor = *chosen;
    u_.parts.editing.settingsEdited();
    u_.parts.store.settingsEdited();
}

bool SubtitleWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter are swallowed after a message, so the editor never gets a line break from
    // the keyboard.
    if (watched == contentEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            u_.dialogs.message(kMessageTitle, SubtitleEditing::kEnterRefused);
            return true;
        }
    }
    if (watched == recordTable_->viewport() && event->type() == QEvent::Wheel) {
        // Each notch pages the list up or down.
        QScrollBar* bar = recordTable_->verticalScrollBar();
        // One wheel notch is 120 units of angleDelta, and each notch moves the list one page. A
        // notch up gives +120, which lowers the scrollbar value by one pageStep. Deltas under 120
        // give 0 notches, and the event is still consumed.
        const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        bar->setValue(bar->value() - notches * bar->pageStep());
        return true;
    }
    // The press is not consumed; it also passes on to the label.
    if (watched == preview_ && event->type() == QEvent::MouseButtonPress)
        showPreview();
    return QWidget::eventFilter(watched, event);
}

// An open edit is closed and the text cleared before the window is hidden through WindowStates.
void SubtitleWindow::hideWindow()
{
    u_.parts.editing.close();
    contentEdit_->clear();
    u_.windows.setVisible(SubtitleParts::kWindow, false);
}

void SubtitleWindow::closeEvent(QCloseEvent* event)
{
    // The close is ignored, so the window stays alive, and it is only hidden.
    event->ignore();
    hideWindow();
}

} // namespace tov
