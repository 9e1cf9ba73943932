/*
 * Builds the task dialog's widgets and moves a TaskForm in and out of them. showForm fills every
 * control from a form, read collects the controls back into one, and the dialog's own TaskEditor
 * decides what a new, edited or viewed task starts with and whether a save goes through. The
 * constructor is private, so dialogs come only from openNew and openRow; each builds a fresh
 * dialog that deletes itself when closed. Picking a day option sends the whole form through
 * chooseDay and shows the result, so the dependent fields change together.
 */
#include "schedule/ui/task_editor_window.h"

#include "media/ui/video_area.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/media_player.h"
#include "platform/platform.h"
#include "station/dialog_flag.h"
#include "station/file_filters.h"
#include "station/list_moves.h"
#include "station/ui/inner_window.h"
#include "station/ui/named.h"
#include "station/ui/typed_time_fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tov {
namespace {

const QString kOpenFiles = QStringLiteral("打开多个文件");
const QString kOpenFile = QStringLiteral("打开文件");
// A play mode's position in this list is both its radio button id and the text stored in
// TaskForm::playMode. showForm maps text to id with indexOf, and read maps the id back to text.
const QStringList kPlayModes = {QStringLiteral("顺序"), QStringLiteral("循环"), QStringLiteral("随机")};
// Object names for the seven weekday boxes. They are indexed by the same d as kWeekCharacters in
// taskBox, showForm and read.
const char* const kWeekdayNames[] = {"ChkMondas", "ChkTuesday", "ChkWednesday", "ChkThursday",
                                     "ChkFriday", "ChkSaturday", "ChkSunday"};

// Editable combo listing from..to inclusive; for example 1 and 12 give the twelve items 1 to 12.
// Because it is editable it also accepts typed text, and read passes that text on as it stands.
QComboBox* numbers(const char* name, int from, int to, QWidget* parent)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    for (int n = from; n <= to; ++n)
        box->addItem(QString::number(n));
    return box;
}

QPushButton* command(const char* name, const QString& text, QWidget* parent)
{
    return named(new QPushButton(text, parent), name);
}

// The button joins the group under id, and checkedId returns that id when it is checked.
QRadioButton* option(QButtonGroup* group, int id, const char* name, const QString& text, QWidget* parent)
{
    auto* button = named(new QRadioButton(text, parent), name);
    group->addButton(button, id);
    return button;
}

// Texts of all rows in display order. read and the move commands take a list's state from here.
QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Replaces the whole list. A current of -1 leaves no row current, which is how showForm fills
// lists without showing a picture.
void showEntries(QListWidget* list, const QStringList& items, int current)
{
    list->clear();
    list->addItems(items);
    list->setCurrentRow(current);
}

// 添加 删除 清空 上移 下移 置顶 under a list.
struct ListCommands {
    const char* add;
    const char* remove;
    const char* clear;
    const char* up;
    const char* down;
    const char* top;
};

// Builds the six buttons for one list. 添加 appends whatever choose returns, so a chooser that
// returns an empty list adds nothing. 删除 deletes the current item; with no current row takeItem
// returns null and the delete does nothing. The move commands copy the texts and let the step
// function reorder the copy and return the row to select. They then redraw the whole list with
// that row current.
QLayout* listCommands(QListWidget* list, const ListCommands& names, const std::function<QStringList()>& choose,
                      QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto move = [list](int (*step)(QStringList&, int)) {
        QStringList items = entries(list);
        const int to = step(items, list->currentRow());
        showEntries(list, items, to);
    };
    QPushButton* add = command(names.add, QStringLiteral("添加"), parent);
    QObject::connect(add, &QPushButton::clicked, list, [list, choose] { list->addItems(choose()); });
    QPushButton* remove = command(names.remove, QStringLiteral("删除"), parent);
    QObject::connect(remove, &QPushButton::clicked, list, [list] { delete list->takeItem(list->currentRow()); });
    QPushButton* clear = command(names.clear, QStringLiteral("清空"), parent);
    QObject::connect(clear, &QPushButton::clicked, list, &QListWidget::clear);
    QPushButton* up = command(names.up, QStringLiteral("上移"), parent);
    QObject::connect(up, &QPushButton::clicked, list, [move] { move(&moveUp); });
    QPushButton* down = command(names.down, QStringLiteral("下移"), parent);
    QObject::connect(down, &QPushButton::clicked, list, [move] { move(&moveDown); });
    QPushButton* top = command(names.top, QStringLiteral("置顶"), parent);
    QObject::connect(top, &QPushButton::clicked, list, [move] { move(&moveToTop); });
    for (QPushButton* b : {add, remove, clear, up, down, top})
        row->addWidget(b);
    return row;
}

} // namespace

// The edit save button is hidden, so only the new-task 保存设置 shows. dayChosen later reads that
// visibility to tell a new task from an edit.
TaskEditorWindow* TaskEditorWindow::openNew(const Uses& uses, QWidget* parent)
{
    auto* window = new TaskEditorWindow(uses, parent);
    window->setWindowTitle(QStringLiteral(" 新建定时播放任务"));
    window->showForm(window->editor_.openNew());
    window->saveEdit_->hide();
    window->QDialog::show();
    return window;
}

TaskEditorWindow* TaskEditorWindow::openRow(const Uses& uses, const MediaTask& row, bool readOnly, QWidget* parent)
{
    auto* window = new TaskEditorWindow(uses, parent);
    TaskEditor& editor = window->editor_;
    // Viewing and editing open through different editor calls. Either call may refuse the row; the
    // half-built dialog is then deleted and nullptr returned.
    const std::optional<TaskForm> form = readOnly ? editor.openView(row) : editor.openEdit(row);
    if (!form) {
        delete window;
        return nullptr;
    }
    window->setWindowTitle(QStringLiteral(" 编辑定时播放任务"));
    window->saveNew_->hide();
    window->showForm(*form);
    // In view mode both save buttons are disabled, the hidden one included, so the dialog can only
    // be closed.
    window->saveEdit_->setEnabled(!readOnly);
    window->saveNew_->setEnabled(!readOnly);
    window->QDialog::show();
    // The lists are filled with no current row, so the first picture is shown by hand. This
    // happens after show, when the label has the laid-out size that the scaling uses.
    if (window->pictures_->count() > 0)
        window->showPicture(0);
    return window;
}

// The player is created before build because mediaBox hands preview_ to the video area and to the
// double-click handler. WA_DeleteOnClose makes each close discard the dialog.
TaskEditorWindow::TaskEditorWindow(const Uses& uses, QWidget* parent)
    : QDialog(parent), u_(uses), editor_(uses.editing)
{
    setObjectName(QStringLiteral("FormAddTask"));
    setAttribute(Qt::WA_DeleteOnClose);
    preview_ = u_.platform.players.createPlayer(QStringLiteral("wmpOne"), this);
    build();
    pressNoButtonOnEnter(this);
    takeTypedDigits(this);
    keepInReach(this);
}

// Lays out two equal-width columns. On the left are the task settings over the stretching media
// list; on the right are the stretching picture box and the insert and scrolling-text boxes. The
// save and close buttons sit below. Both save buttons run save, and each opener hides one of them.
void TaskEditorWindow::build()
{
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(taskBox());
    left->addWidget(mediaBox(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(pictureBox(), 1);
    right->addWidget(insertBox());
    right->addWidget(upMoveBox());
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    saveNew_ = command("CmdOK", QStringLiteral("保存设置"), this);
    saveEdit_ = command("cmd_ModiOK", QStringLiteral("保存设置"), this);
    connect(saveNew_, &QPushButton::clicked, this, &TaskEditorWindow::save);
    connect(saveEdit_, &QPushButton::clicked, this, &TaskEditorWindow::save);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveNew_);
    buttons->addWidget(saveEdit_);
    buttons->addWidget(closeButton(this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

// Grid rows 0 to 6 hold, in order: name, time range, day option with date, weekday boxes, on/off
// with item limit, volume, and play mode. The day options are grouped by DayChoice value, so a
// checked id converts straight back to a DayChoice.
QWidget* TaskEditorWindow::taskBox()
{
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    name_ = named(new QLineEdit(box), "TxtTaskName");
    grid->addWidget(new QLabel(QStringLiteral("任务名称"), box), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 3);

    start_ = named(new QTimeEdit(box), "DTPaddStarTime");
    end_ = named(new QTimeEdit(box), "DTPaddEndTime");
    for (QTimeEdit* t : {start_, end_})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    grid->addWidget(new QLabel(QStringLiteral("时间范围"), box), 1, 0);
    grid->addWidget(start_, 1, 1);
    grid->addWidget(end_, 1, 2);

    dayOptions_ = new QButtonGroup(box);
    auto* days = new QHBoxLayout;
    days->addWidget(option(dayOptions_, int(DayChoice::EveryDay), "optEveryDay", QStringLiteral("每天"), box));
    days->addWidget(option(dayOptions_, int(DayChoice::Weekdays), "OptWeek", QStringLiteral("星期"), box));
    days->addWidget(option(dayOptions_, int(DayChoice::Date), "OptDayLight", QStringLiteral("指定"), box));
    date_ = named(new QDateEdit(box), "DTP_add_Date_one");
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    days->addWidget(date_);
    grid->addLayout(days, 2, 0, 1, 4);
    auto* week = new QHBoxLayout;
    for (int d = 0; d < 7; ++d) {
        auto* day = named(new QCheckBox(kWeekCharacters.at(d), box), kWeekdayNames[d]);
        // Indexes 5 and 6, Saturday and Sunday in kWeekdayNames, are drawn red.
        if (d >= 5)
            day->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        weekdays_ << day;
        week->addWidget(day);
    }
    grid->addLayout(week, 3, 0, 1, 4);
    // A click on any day option rebuilds the form through dayChosen rather than toggling widgets
    // here.
    connect(dayOptions_, &QButtonGroup::idClicked, this, [this](int id) { dayChosen(DayChoice(id)); });

    // The on/off box is editable, so showForm's setCurrentText can show a value other than 开 or 关.
    onOff_ = named(new QComboBox(box), "cboNoteValue");
    onOff_->setEditable(true);
    onOff_->addItems({QStringLiteral("开"), QStringLiteral("关")});
    onOff_->setToolTip(QStringLiteral("是否开启该项定时任务"));
    endAfterItems_ = named(new QCheckBox(QStringLiteral("结束任务"), box), "chkSongsCtrlStop");
    itemLimit_ = numbers("cboSongsCtrlStop", 1, 12, box);
    auto* items = new QHBoxLayout;
    items->addWidget(onOff_);
    items->addWidget(new QLabel(QStringLiteral("或"), box));
    items->addWidget(itemLimit_);
    items->addWidget(new QLabel(QStringLiteral("首"), box));
    items->addWidget(endAfterItems_);
    grid->addLayout(items, 4, 0, 1, 4);

    volume_ = numbers("CboSelectVolume", 0, 100, box);
    volume_->setToolTip(QStringLiteral("是指使用每个任务曲目单独设定的播放音量"));
    grid->addWidget(new QLabel(QStringLiteral("个性音量"), box), 5, 0);
    grid->addWidget(volume_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("0-100"), box), 5, 2);

    playModes_ = new QButtonGroup(box);
    auto* modes = new QHBoxLayout;
    const char* const modeNames[] = {"OptAddPlayMode0", "OptAddPlayMode1", "OptAddPlayMode2"};
    // Button ids 0 to 2 match the positions in kPlayModes.
    for (int m = 0; m < 3; ++m)
        modes->addWidget(option(playModes_, m, modeNames[m], kPlayModes[m], box));
    grid->addLayout(modes, 6, 0, 1, 4);
    return box;
}

QWidget* TaskEditorWindow::mediaBox()
{
    auto* box = new QGroupBox(QStringLiteral("影音设置"), this);
    auto* layout = new QVBoxLayout(box);
    media_ = named(new QListWidget(box), "ListPlayAdd");
    // A double click loads the item's text as the preview's URL and plays it in the video area
    // below.
    connect(media_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        preview_->setURL(item->text());
        preview_->play();
    });
    layout->addWidget(media_, 1);
    QWidget* video = createVideoArea(preview_, box);
    video->setObjectName(QStringLiteral("wmpOne"));
    video->setMinimumHeight(150);
    layout->addWidget(video);
    // Media entries come from a multi-file chooser limited to the media filter.
    layout->addLayout(listCommands(media_, {"CmdAddOK", "CmdDele", "CmdDeleAll", "cmdUp", "cmdDown", "cmdMuiscMoveTop"},
                                   [this] { return chooseFiles(filters::media()); }, box));
    return box;
}

QWidget* TaskEditorWindow::pictureBox()
{
    auto* box = new QGroupBox(QStringLiteral("图片设置"), this);
    auto* layout = new QVBoxLayout(box);
    pictures_ = named(new QListWidget(box), "listOnePic");
    picture_ = named(new QLabel(box), "imgOne");
    picture_->setFixedHeight(90);
    picture_->setAlignment(Qt::AlignCenter);
    // Changing the current picture row shows that picture in the label.
    connect(pictures_, &QListWidget::currentRowChanged, this, &TaskEditorWindow::showPicture);
    auto* lists = new QHBoxLayout;
    lists->addWidget(pictures_, 1);
    lists->addWidget(picture_, 1);
    layout->addLayout(lists, 1);
    layout->addLayout(listCommands(pictures_,
                                   {"cmdOnePicAdd", "cmdOnePicDel", "cmdOnePicClear", "cmdZiUp", "cmdZiDown", "cmdPicMoveTop"},
                                   [this] { return chooseFiles(filters::pictures()); }, box));
    // The switch time is offered from 5 to 60 seconds. Mode id 1 is random, which read turns into
    // randomPictures.
    switchTime_ = numbers("cboTimeOne", 5, 60, box);
    pictureModes_ = new QButtonGroup(box);
    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel(QStringLiteral("切换时间"), box));
    settings->addWidget(switchTime_);
    settings->addWidget(new QLabel(QStringLiteral("秒"), box));
    settings->addWidget(option(pictureModes_, 0, "OptPicModeOne0", QStringLiteral("循环"), box));
    settings->addWidget(option(pictureModes_, 1, "OptPicModeOne1", QStringLiteral("随机"), box));
    layout->addLayout(settings);
    return box;
}

QWidget* TaskEditorWindow::insertBox()
{
    auto* box = new QGroupBox(QStringLiteral("广告插播"), this);
    auto* layout = new QHBoxLayout(box);
    insertVideo_ = named(new QLineEdit(box), "txtInsertVideo");
    insertVideo_->setReadOnly(true);
    // Offers 0 to 120 minutes between inserts; per the tooltip, 0 means no insert.
    insertMinutes_ = numbers("cboInsertMin", 0, 120, box);
    insertMinutes_->setToolTip(QStringLiteral("0表示不插播广告视频，建议添加5分钟以内的小广告"));
    QPushButton* add = command("cmdInsertAdd", QStringLiteral("添加"), box);
    QPushButton* remove = command("cmdInsertVIDEO_del", QStringLiteral("删除"), box);
    // A cancelled chooser returns an empty path and leaves the current one in place. A chosen path
    // is coloured at once.
    connect(add, &QPushButton::clicked, this, [this] {
        const QString file = chooseFile(filters::video());
        if (!file.isEmpty()) {
            insertVideo_->setText(file);
            showPathColour(insertVideo_);
        }
    });
    connect(remove, &QPushButton::clicked, insertVideo_, &QLineEdit::clear);
    layout->addWidget(insertVideo_, 1);
    layout->addWidget(add);
    layout->addWidget(remove);
    layout->addWidget(new QLabel(QStringLiteral("间隔分钟"), box));
    layout->addWidget(insertMinutes_);
    return box;
}

QWidget* TaskEditorWindow::upMoveBox()
{
    auto* box = new QGroupBox(QStringLiteral("上游文本设置(编辑文档选择非黑色文字)"), this);
    auto* grid = new QGridLayout(box);
    upMovePath_ = named(new QLineEdit(box), "txtUpMovePath");
    upMovePath_->setReadOnly(true);
    QPushButton* add = command("cmdRTFAdd", QStringLiteral("添加"), box);
    add->setToolTip(QStringLiteral("添加rtf格式的文件"));
    QPushButton* remove = command("cmdRTFdel", QStringLiteral("删除"), box);
    connect(add, &QPushButton::clicked, this, [this] {
        const QString file = chooseFile(filters::rtf());
        if (!file.isEmpty()) {
            upMovePath_->setText(file);
            showPathColour(upMovePath_);
        }
    });
    connect(remove, &QPushButton::clicked, upMovePath_, &QLineEdit::clear);
    // Speed runs from 1 to 10 and runs from 0 to 10; per the tooltip, 0 runs means looping until
    // the end time.
    upMoveSpeed_ = numbers("cboUpMoveSpeed", 1, 10, box);
    upMoveSpeed_->setToolTip(QStringLiteral("参数越大表示上游速度越快"));
    upMoveRuns_ = numbers("cboUpMoveLoopFrequency", 0, 10, box);
    upMoveRuns_->setToolTip(
        QStringLiteral("0表示一直循环播放到结束时间才结束，当图片列表和音乐列表都为空时，次数达到后立即结束。"));
    grid->addWidget(upMovePath_, 0, 0, 1, 4);
    grid->addWidget(add, 0, 4);
    grid->addWidget(remove, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("上游速度"), box), 1, 0);
    grid->addWidget(upMoveSpeed_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("播放次数"), box), 1, 2);
    grid->addWidget(upMoveRuns_, 1, 3);
    return box;
}

// Copies every field of the form into the widgets. It then enables only the controls the day
// choice uses: the date for Date, the weekday boxes for Weekdays. The lists are refilled with no
// current row, and both path boxes are recoloured for the loaded paths.
void TaskEditorWindow::showForm(const TaskForm& form)
{
    name_->setText(form.name);
    start_->setTime(form.start);
    end_->setTime(form.end);
    dayOptions_->button(int(form.day))->setChecked(true);
    for (int d = 0; d < 7; ++d)
        weekdays_[d]->setChecked(form.weekdays.contains(kWeekCharacters.at(d)));
    date_->setDate(form.date);
    date_->setEnabled(form.day == DayChoice::Date);
    for (QCheckBox* day : weekdays_)
        day->setEnabled(form.day == DayChoice::Weekdays);
    onOff_->setCurrentText(form.onOff);
    endAfterItems_->setChecked(form.endAfterItems);
    itemLimit_->setCurrentText(form.itemLimit);
    volume_->setCurrentText(form.volume);
    // indexOf gives -1 for a text outside kPlayModes. No button has id -1, so the lookup returns
    // null and no mode is checked here.
    if (QAbstractButton* mode = playModes_->button(int(kPlayModes.indexOf(form.playMode))))
        mode->setChecked(true);
    showEntries(media_, form.media, -1);
    showEntries(pictures_, form.pictures, -1);
    switchTime_->setCurrentText(form.switchTime);
    pictureModes_->button(form.randomPictures ? 1 : 0)->setChecked(true);
    insertVideo_->setText(form.insertVideo);
    insertMinutes_->setCurrentText(form.insertMinutes);
    upMovePath_->setText(form.upMovePath);
    upMoveSpeed_->setCurrentText(form.upMoveSpeed);
    upMoveRuns_->setCurrentText(form.upMoveRuns);
    showPathColour(insertVideo_);
    showPathColour(upMovePath_);
}

// Reads every widget into a fresh form, taking combo values as their text. The weekdays become the
// characters of the checked boxes in box order; for example, boxes 0 and 2 give kWeekCharacters at
// 0 followed by kWeekCharacters at 2.
TaskForm TaskEditorWindow::read() const
{
    TaskForm form;
    form.name = name_->text();
    form.start = start_->time();
    form.end = end_->time();
    form.day = DayChoice(dayOptions_->checkedId());
    form.weekdays.clear();
    for (int d = 0; d < 7; ++d)
        if (weekdays_[d]->isChecked())
            form.weekdays += kWeekCharacters.at(d);
    form.date = date_->date();
    form.onOff = onOff_->currentText();
    form.endAfterItems = endAfterItems_->isChecked();
    form.itemLimit = itemLimit_->currentText();
    form.volume = volume_->currentText();
    const int mode = playModes_->checkedId();
    // With no mode button checked, checkedId is -1. The mode is then left empty instead of
    // indexing kPlayModes.
    form.playMode = mode >= 0 ? kPlayModes[mode] : QString();
    form.media = entries(media_);
    form.pictures = entries(pictures_);
    form.switchTime = switchTime_->currentText();
    form.randomPictures = pictureModes_->checkedId() == 1;
    form.insertVideo = insertVideo_->text();
    form.insertMinutes = insertMinutes_->currentText();
    form.upMovePath = upMovePath_->text();
    form.upMoveSpeed = upMoveSpeed_->currentText();
    form.upMoveRuns = upMoveRuns_->currentText();
    return form;
}

// Sends the current widget state through chooseDay, along with today's date and whether this is a
// new task. The new-task save button is visible only for a new task, which is how that flag is
// found. The whole result is then shown again.
void TaskEditorWindow::dayChosen(DayChoice day)
{
    TaskForm form = read();
    chooseDay(form, day, saveNew_->isVisibleTo(this), u_.platform.clock.now().date());
    showForm(form);
}

void TaskEditorWindow::save()
{
    // Only a new task stops the preview before saving.
    if (editor_.mode() == TaskEditor::Mode::New)
        preview_->stop();
    TaskForm form = read();
    const bool saved = editor_.save(form);
    // The volume box is rewritten from the form before the result is checked. It therefore shows
    // the form's volume even when the save fails and the dialog stays open.
    volume_->setCurrentText(form.volume);
    if (!saved)
        return;
    // On success, listeners hear saved before close, and the close then deletes the dialog.
    emit this->saved();
    close();
}

QStringList TaskEditorWindow::chooseFiles(const QString& filter)
{
    // The chooser runs inside dialogFlag.whileOpen, and its result is passed straight back.
    return u_.dialogFlag.whileOpen([&] { return u_.platform.dialogs.openFiles(kOpenFiles, filter, QString()); });
}

QString TaskEditorWindow::chooseFile(const QString& filter)
{
    return u_.dialogFlag.whileOpen([&] { return u_.platform.dialogs.openFile(kOpenFile, filter, QString()); });
}

// A path that leads nowhere shows in red.
void TaskEditorWindow::showPathColour(QLineEdit* box)
{
    // An empty path counts as present and shows black, as in a box just cleared.
    const bool missing = !box->text().isEmpty() && !QFileInfo::exists(box->text());
    box->setStyleSheet(missing ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: black;"));
}

// Rows outside the list, such as -1, and .txt entries leave the label as it was. Any other entry
// is loaded as an image and scaled to the label, keeping its aspect ratio.
void TaskEditorWindow::showPicture(int row)
{
    const QListWidgetItem* item = pictures_->item(row);
    if (!item || item->text().endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        return;
    picture_->setPixmap(QPixmap(item->text()).scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The preview stops and the editor closes before the dialog's own close handling, after which
// WA_DeleteOnClose deletes the dialog.
void TaskEditorWindow::closeEvent(QCloseEvent* event)
{
    preview_->stop();
    editor_.close();
    QDialog::closeEvent(event);
}

} // namespace tov
