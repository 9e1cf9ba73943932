/*
 * Builds the frameless advertising window and keeps it in step with the store, the slideshow and
 * the shared window states. The builders create the four setting groups, the preview column and
 * the command row, and they wire each control to a store edit or a playback command. The store's
 * changed and stateChanged signals then redraw the controls through showSettings and showState.
 * Visibility goes through WindowStates under the window's name, so a hide from the title bar or
 * from close ends in the same visibilityChanged handler.
 */
#include "advertising/ui/advertising_window.h"

#include "advertising/advertising_parts.h"
#include "media/ui/video_area.h"
#include "media/ui/picture_view.h"
#include "station/ui/inner_window.h"
#include "station/ui/named.h"
#include "station/ui/title_bar.h"
#include "station/window_states.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tov {
namespace {

// Rebuilds the list widget only when the entries differ in count or in text, so changed signals
// from unrelated edits leave the view and its selection alone.
void showList(QListWidget* view, const QStringList& entries)
{
    if (view->count() == entries.size()) {
        bool same = true;
        for (int i = 0; i < entries.size() && same; ++i)
            same = view->item(i)->text() == entries[i];
        if (same)
            return;
    }
    // The current row is kept across a rebuild when it still fits: row 3 survives a list of five
    // but not a list of three, and -1 (no selection) stays unselected.
    const int row = view->currentRow();
    view->clear();
    view->addItems(entries);
    if (row < entries.size())
        view->setCurrentRow(row);
}

// The QSignalBlocker keeps the box quiet while it is set from the store, so showing a value never
// feeds back as an edit.
void showBox(QComboBox* box, const QString& text)
{
    if (box->currentText() == text)
        return;
    const QSignalBlocker quiet(box);
    const int index = box->findText(text);
    // A text that is among the items selects that item; any other text, such as a typed volume, is
    // written as edit text instead.
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(text);
}

// The path box turns red when pathMissing says the path names nothing on disk, and black
// otherwise.
void showPath(QLineEdit* box, const QString& path)
{
    box->setText(path);
    box->setStyleSheet(AdvertisingStore::pathMissing(path) ? QStringLiteral("color: rgb(255, 0, 0);")
                                                           : QStringLiteral("color: black;"));
}

} // namespace

AdvertisingWindow::AdvertisingWindow(AdvertisingParts& advertising, WindowStates& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ad_(advertising), windows_(windows)
{
    // The object name is the window's key in WindowStates and the name that the visibility handler
    // below matches.
    setObjectName(AdvertisingStore::kWindow);
    setWindowTitle(QStringLiteral("媒体广告"));
    keepInReach(this);
    dragByBackground(this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(titleBar(this, {.title = QStringLiteral("媒体播放——音频、视频、图片播放"),
                                      .hide = [this] { hideWindow(); },
                                      .titleName = "lblHeading",
                                      .minimiseName = "imgGGMinfrm",
                                      .hideName = "imgGGhidefrm"}));
    auto* body = new QHBoxLayout;
    auto* settings = new QVBoxLayout;
    auto* lists = new QHBoxLayout;
    lists->addWidget(pictureGroup());
    lists->addWidget(musicGroup());
    settings->addLayout(lists, 1);
    auto* extras = new QHBoxLayout;
    extras->addWidget(upMoveGroup());
    extras->addWidget(insertGroup());
    settings->addLayout(extras);
    body->addLayout(settings, 3);
    body->addWidget(previewColumn(), 1);
    column->addLayout(body, 1);
    column->addWidget(commandRow());
    // groups_ is filled only after the builders have run, because fraPic and fraMusic exist only
    // once pictureGroup and musicGroup have named them. showState enables and disables these four
    // groups together.
    groups_ = {findChild<QGroupBox*>(QStringLiteral("fraPic")), findChild<QGroupBox*>(QStringLiteral("fraMusic")),
               upMoveGroup_, insertGroup_};

    // changed redraws the values. stateChanged and pausedChanged redraw the save button, the
    // groups and the pause button. The preview follows every picture the slideshow shows.
    connect(&ad_.store, &AdvertisingStore::changed, this, &AdvertisingWindow::showSettings);
    connect(&ad_.store, &AdvertisingStore::stateChanged, this, &AdvertisingWindow::showState);
    connect(&ad_.slideshow, &Slideshow::pictureShown, picturePreview_, &PictureView::setPicture);
    connect(&ad_.slideshow, &Slideshow::pausedChanged, this, &AdvertisingWindow::showState);
    // Visibility changes of other windows are ignored; only frmPic shows or hides this widget.
    connect(&windows_, &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window == AdvertisingStore::kWindow)
            setWindowVisible(visible);
    });
    // The first draw is done by hand, because the signals above only report later changes.
    showSettings();
    showState();
    setWindowVisible(windows_.isVisible(AdvertisingStore::kWindow));
}

QWidget* AdvertisingWindow::listCommands(int list, QListWidget* view,
                                         const QList<std::pair<const char*, const char*>>& names)
{
    // Builds one row of list buttons. names[i] gives the object name and tooltip of the button
    // whose caption and action share index i: add, delete, clear, up, down, top.
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    const auto which = AdvertisingStore::List(list);
    AdvertisingStore& store = ad_.store;
    // Each move returns the entry's new index, and the view's current row is set to it so the
    // selection follows the moved entry. Delete and the moves read currentRow, which is -1 when
    // nothing is selected.
    const QList<std::function<void()>> actions{
        [&store, which] { which == AdvertisingStore::Pictures ? store.choosePictures() : store.chooseMusic(); },
        [&store, which, view] { store.remove(which, view->currentRow()); },
        [&store, which] { store.clear(which); },
        [&store, which, view] { view->setCurrentRow(store.moveUp(which, view->currentRow())); },
        [&store, which, view] { view->setCurrentRow(store.moveDown(which, view->currentRow())); },
        [&store, which, view] { view->setCurrentRow(store.moveToTop(which, view->currentRow())); },
    };
    const QStringList captions{"添加", "删除", "清空", "上移", "下移", "置顶"};
    for (int i = 0; i < names.size(); ++i) {
        // An empty tooltip in names, as on most buttons, is passed as an empty string.
        QPushButton* b = namedButton(names[i].first, captions[i], QString::fromUtf8(names[i].second));
        connect(b, &QPushButton::clicked, this, actions[i]);
        row->addWidget(b);
    }
    return host;
}

QComboBox* AdvertisingWindow::rangeBox(const char* name, int low, int high, const QString& tooltip)
{
    auto* box = named(new QComboBox, name);
    // The items are every integer from low to high inclusive, as text: 5 to 60 gives 56 items.
    for (int value = low; value <= high; ++value)
        box->addItem(QString::number(value));
    box->setToolTip(tooltip);
    return box;
}

QGroupBox* AdvertisingWindow::pictureGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("图片设置")), "fraPic");
    auto* column = new QVBoxLayout(group);
    pictureList_ = named(new QListWidget, "ListPic");
    pictureList_->setToolTip(QStringLiteral("图片列表（定时和广告共用的播放列表）"));
    // A click shows the clicked picture at once and makes it the slideshow's selection, so the
    // next switch in turn continues from it.
    connect(pictureList_, &QListWidget::itemClicked, this, [this] { ad_.slideshow.show(pictureList_->currentRow()); });
    column->addWidget(pictureList_, 1);
    column->addWidget(listCommands(AdvertisingStore::Pictures, pictureList_,
                                   {{"cmdAddPic", "添加广告播放的图片"},
                                    {"cmdDel", ""},
                                    {"cmdClear", ""},
                                    {"cmdPicUp", ""},
                                    {"cmdPicDown", ""},
                                    {"cmdFreePicMoveTop", ""}}));
    auto* options = new QHBoxLayout;
    pictureModeGroup_ = new QButtonGroup(group);
    for (const QString& caption : {QStringLiteral("循环"), QStringLiteral("随机")}) {
        auto* option = named(new QRadioButton(caption), "OptPlayMode");
        // Each id is the button count at the time the button is added, so 循环 is 0 and 随机 is 1.
        // This matches pictureMode, where the slideshow treats 0 as in turn.
        pictureModeGroup_->addButton(option, pictureModeGroup_->buttons().size());
        options->addWidget(option);
    }
    // idClicked fires on a click only, so a mode that showSettings sets through setChecked does
    // not come back as an edit.
    connect(pictureModeGroup_, &QButtonGroup::idClicked, &ad_.store, &AdvertisingStore::setPictureMode);
    switchSecondsBox_ = rangeBox("cboSwithTime", 5, 60, QString());
    connect(switchSecondsBox_, &QComboBox::textActivated, &ad_.store, &AdvertisingStore::setSwitchSeconds);
    options->addWidget(new QLabel(QStringLiteral("切换时间")));
    options->addWidget(switchSecondsBox_);
    options->addWidget(new QLabel(QStringLiteral("秒")));
    column->addLayout(options);
    return group;
}

QGroupBox* AdvertisingWindow::musicGroup()
{
    auto* group = named(new QGroupBox(QStringLiteral("影音设置")), "fraMusic");
    auto* column = new QVBoxLayout(group);
    musicList_ = named(new QListWidget, "ListMusicMaster");
    musicList_->setToolTip(QStringLiteral("影音列表（编辑列表）"));
    // A double click plays the entry's text as it stands in the preview player; the entry is not
    // resolved against the data folder here.
    connect(musicList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ad_.previewPlayer->setURL(item->text());
        ad_.previewPlayer->play();
    });
    column->addWidget(musicList_, 1);
    column->addWidget(listCommands(AdvertisingStore::Music, musicList_,
                                   {{"cmdMusicAdd", ""},
                                    {"cmdMusicDel", ""},
                                    {"cmdMusicClear", ""},
                                    {"cmdMusicUpMove", ""},
                                    {"cmdMusicDownMove", ""},
                                    {"cmdFreeMusicMoveTop", ""}}));
    auto* options = new QHBoxLayout;
    musicModeGroup_ = new QButtonGroup(group);
    for (const QString& caption : {QStringLiteral("顺序"), QStringLiteral("循环"), QStringLiteral("随机")}) {
        auto* option = named(new QRadioButton(caption), "OptMusicMode");
        // The ids are 0, 1 and 2 for 顺序, 循环 and 随机, counted the same way as for the picture modes.
        musicModeGroup_->addButton(option, musicModeGroup_->buttons().size());
        options->addWidget(option);
    }
    connect(musicModeGroup_, &QButtonGroup::idClicked, &ad_.store, &AdvertisingStore::setMusicMode);
    volumeBox_ = rangeBox("cboPicVol", 0, 100, QStringLiteral("取值范围：0-100"));
    volumeBox_->setEditable(true);
    // Both a chosen item and each keystroke in the editable box go to setVolume, so the store
    // holds the typed text, which save then checks against 0 to 100.
    connect(volumeBox_, &QComboBox::textActivated, &ad_.store, &AdvertisingStore::setVolume);
    connect(volumeBox_->lineEdit(), &QLineEdit::textEdited, &ad_.store, &AdvertisingStore::setVolume);
    options->addWidget(new QLabel(QStringLiteral("音量")));
    options->addWidget(volumeBox_);
    column->addLayout(options);
    return group;
}

QGroupBox* AdvertisingWindow::upMoveGroup()
{
    upMoveGroup_ = named(new QGroupBox(QStringLiteral("上游文本设置(编辑文档选择非黑色文字)")), "fraUpMove");
    auto* column = new QVBoxLayout(upMoveGroup_);
    auto* pathRow = new QHBoxLayout;
    upMovePathEdit_ = named(new QLineEdit, "txtUpMovePath");
    upMovePathEdit_->setReadOnly(true);
    // The up-moving text path comes only from the chooser or is emptied by 删除, because the box
    // itself is read-only.
    auto* add = namedButton("cmdRTFAdd", QStringLiteral("添加"), QStringLiteral("添加rtf格式的文件"));
    auto* del = namedButton("cmdRTFdel", QStringLiteral("删除"));
    connect(add, &QPushButton::clicked, &ad_.store, &AdvertisingStore::chooseUpMoveText);
    // The store is the context object, so this lambda connection ends when the store does.
    connect(del, &QPushButton::clicked, &ad_.store, [this] { ad_.store.setUpMovePath(QString()); });
    pathRow->addWidget(upMovePathEdit_, 1);
    pathRow->addWidget(add);
    pathRow->addWidget(del);
    column->addLayout(pathRow);
    auto* boxes = new QHBoxLayout;
    upMoveSpeedBox_ = rangeBox("cboUpMoveSpeed", 1, 10, QStringLiteral("参数越大表示上游速度越快"));
    upMoveRunsBox_ = rangeBox("cboUpMoveLoopFrequency", 0, 10,
                                       QStringLiteral("0表示一直循环播放到结束时间才结束，当图片列表和音乐列表都为空时，"
                                                      "次数达到后立即结束。"));
    connect(upMoveSpeedBox_, &QComboBox::textActivated, &ad_.store, &AdvertisingStore::setUpMoveSpeed);
    connect(upMoveRunsBox_, &QComboBox::textActivated, &ad_.store, &AdvertisingStore::setUpMoveRuns);
    boxes->addWidget(new QLabel(QStringLiteral("速度")));
    boxes->addWidget(upMoveSpeedBox_);
    boxes->addWidget(new QLabel(QStringLiteral("次数")));
    boxes->addWidget(upMoveRunsBox_);
    column->addLayout(boxes);
    return upMoveGroup_;
}

QGroupBox* AdvertisingWindow::insertGroup()
{
    insertGroup_ = named(new QGroupBox(QStringLiteral("广告插播")), "fraInsert");
    auto* column = new QVBoxLayout(insertGroup_);
    auto* pathRow = new QHBoxLayout;
    insertVideoEdit_ = named(new QLineEdit, "txtInsertVideo");
    insertVideoEdit_->setReadOnly(true);
    auto* add = namedButton("cmdInsertAdd", QStringLiteral("添加"));
    auto* del = namedButton("cmdInsertVIDEO_del", QStringLiteral("删除"));
    connect(add, &QPushButton::clicked, &ad_.store, &AdvertisingStore::chooseInsertVideo);
    // 删除 empties the inserted video path through the same setter that the chooser uses.
    connect(del, &QPushButton::clicked, &ad_.store, [this] { ad_.store.setInsertVideoPath(QString()); });
    pathRow->addWidget(insertVideoEdit_, 1);
    pathRow->addWidget(add);
    pathRow->addWidget(del);
    column->addLayout(pathRow);
    auto* minutes = new QHBoxLayout;
    insertMinutesBox_ = rangeBox("cboInsertMin", 0, 120,
                             QStringLiteral("0表示不插播广告视频，建议添加5分钟以内的小广告"));
    connect(insertMinutesBox_, &QComboBox::textActivated, &ad_.store, &AdvertisingStore::setInsertMinutes);
    minutes->addWidget(new QLabel(QStringLiteral("间隔")));
    minutes->addWidget(insertMinutesBox_);
    minutes->addWidget(new QLabel(QStringLiteral("分钟")));
    minutes->addStretch(1);
    column->addLayout(minutes);
    return insertGroup_;
}

QWidget* AdvertisingWindow::previewColumn()
{
    auto* host = new QWidget;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    // The preview picture is fed by the slideshow's pictureShown signal, connected in the
    // constructor; an empty path clears it.
    picturePreview_ = named(new PictureView, "Image2");
    picturePreview_->setMinimumSize(200, 150);
    QWidget* player = createVideoArea(ad_.previewPlayer.get(), host);
    player->setObjectName(AdvertisingParts::kPreviewPlayer);
    player->setMinimumSize(200, 150);
    column->addWidget(picturePreview_, 1);
    column->addWidget(player, 1);
    return host;
}

QWidget* AdvertisingWindow::commandRow()
{
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    saveButton_ = namedButton("cmdSave", QStringLiteral("保存"), QStringLiteral("保存所有设置并退出,变红色表示列表已被修改"));
    auto* play = namedButton("cmdPlay", QStringLiteral("播放"), QStringLiteral("是指立即插播广告中的图片和音乐"));
    // The button starts with a single blank, the running state; showState then switches its text
    // and icon.
    pauseButton_ = namedButton("cmdStop", QStringLiteral(" "), QStringLiteral("停止播放广告图片"));
    auto* reEdit = namedButton("cmdReEdit", QStringLiteral("重新编辑"));
    // The connection drops save's result. A refused save leaves the window shown, and the store
    // gives its message.
    connect(saveButton_, &QPushButton::clicked, &ad_.store, &AdvertisingStore::save);
    connect(play, &QPushButton::clicked, &ad_.playback, &AdvertisingPlayback::playButton);
    connect(pauseButton_, &QPushButton::clicked, &ad_.slideshow, &Slideshow::togglePause);
    connect(reEdit, &QPushButton::clicked, &ad_.playback, &AdvertisingPlayback::reEdit);
    for (QPushButton* b : {saveButton_, play, pauseButton_, reEdit})
        row->addWidget(b);
    return host;
}

void AdvertisingWindow::showSettings()
{
    const AdvertisingSettings& s = ad_.store.settings();
    showList(pictureList_, s.pictures);
    showList(musicList_, s.music);
    // A mode with no button of that id leaves the radio buttons as they were.
    if (QAbstractButton* option = pictureModeGroup_->button(s.pictureMode))
        option->setChecked(true);
    if (QAbstractButton* option = musicModeGroup_->button(s.musicMode))
        option->setChecked(true);
    showBox(switchSecondsBox_, s.switchSeconds);
    // The volume box is not refilled while its edit has focus, so the text being typed is not
    // overwritten.
    if (!volumeBox_->lineEdit()->hasFocus())
        showBox(volumeBox_, s.volume);
    showBox(insertMinutesBox_, s.insertMinutes);
    showBox(upMoveSpeedBox_, s.upMoveSpeed);
    showBox(upMoveRunsBox_, s.upMoveRuns);
    showPath(insertVideoEdit_, s.insertVideoPath);
    showPath(upMovePathEdit_, s.upMovePath);
}

void AdvertisingWindow::showState()
{
    const AdvertisingStore& store = ad_.store;
    // The button is red while the store holds unsaved edits and blue otherwise, with white text in
    // both.
    saveButton_->setStyleSheet(QStringLiteral("background-color: %1; color: white;")
                                .arg(store.modified() ? kModifiedTone : kNormalTone));
    saveButton_->setEnabled(store.saveEnabled());
    // While playing, all four groups are disabled; when not playing, this loop enables them all
    // again.
    for (QGroupBox* group : groups_)
        group->setEnabled(!store.playing());
    // The lock is applied after the loop, so it overrides the re-enabling when not playing.
    if (store.extrasLocked()) {
        upMoveGroup_->setEnabled(false);
        insertGroup_->setEnabled(false);
    }
    // One blank while running, two while paused, as the button always told.
    pauseButton_->setText(ad_.slideshow.paused() ? QStringLiteral("  ") : QStringLiteral(" "));
    // The icon shows what a click would do: play while paused, pause while running.
    pauseButton_->setIcon(style()->standardIcon(ad_.slideshow.paused() ? QStyle::SP_MediaPlay : QStyle::SP_MediaPause));
}

void AdvertisingWindow::setWindowVisible(bool visible)
{
    if (visible) {
        // showNormal also restores a minimised window, and raise puts it above the others.
        showNormal();
        raise();
    } else {
        hide();
    }
}

void AdvertisingWindow::hideWindow()
{
    // The preview player stops before hiding, so previewed media does not play on behind a hidden
    // window.
    ad_.previewPlayer->stop();
    // Only the shared state changes here; the widget follows it through the visibilityChanged
    // connection made in the constructor.
    windows_.setVisible(AdvertisingStore::kWindow, false);
}

void AdvertisingWindow::closeEvent(QCloseEvent* event)
{
    // The close is ignored so that Qt never closes the widget: closing only hides it, the same as
    // the title bar's hide.
    event->ignore();
    hideWindow();
}

} // namespace tov
