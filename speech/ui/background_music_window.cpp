/*
 * A top-level window over a BackgroundMusicList. Its buttons edit the list and then redraw it,
 * selecting the row that each list call returns. pick() reloads the stored list, keeps the
 * caller's callback and shows the window. choose() saves the list, hands the selected path to that
 * callback and hides the window, so the same window serves the next pick().
 */
#include "speech/ui/background_music_window.h"

#include "platform/dialogs.h"
#include "speech/background_music_list.h"
#include "station/ui/inner_window.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tov {
namespace {

// The media types of the play list's chooser; the chooser opens on the second entry.
const QString kMediaFilter = QStringLiteral(
    "All Files (*.*);;AV_Type Files (*.mp3 *.rmvb *.rm *.swf *.mp4 *.midi *.VOB *.mov *.dvd *.mpeg *.asf *.wma "
    "*.dat *.wav *.avi *.wmv *.mid *.rmi *.ts *.mkv *.tp *.cue *.flac *.ape)");

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    // The button is parented to the window, which owns and deletes it.
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

BackgroundMusicWindow::BackgroundMusicWindow(BackgroundMusicList& list, platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), list_(list), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("frmBGMusic"));
    setWindowTitle(QStringLiteral("预设背景音乐列表"));
    keepInReach(this);
    entries_ = new QListWidget(this);
    entries_->setObjectName(QStringLiteral("ListBGMusic"));
    entries_->setToolTip(QStringLiteral("双击当前行作为背景音乐"));
    connect(entries_, &QListWidget::itemDoubleClicked, this, &BackgroundMusicWindow::choose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(entries_, 1);
    layout->addLayout(commandRow());
    resize(520, 360);
    // -1 leaves no row selected.
    showList(-1);
}

QLayout* BackgroundMusicWindow::commandRow()
{
    QPushButton* add = button(QStringLiteral("cmdAdd"), QStringLiteral("添加"), this);
    QPushButton* remove = button(QStringLiteral("cmdDelete"), QStringLiteral("删除"), this);
    QPushButton* clear = button(QStringLiteral("cmdClear"), QStringLiteral("清空"), this);
    QPushButton* up = button(QStringLiteral("cmdUp"), QStringLiteral("上移"), this);
    QPushButton* down = button(QStringLiteral("cmdDown"), QStringLiteral("下移"), this);
    QPushButton* top = button(QStringLiteral("cmdTop"), QStringLiteral("置顶"), this);
    QPushButton* ok = button(QStringLiteral("cmdOK"), QStringLiteral("确定"), this);
    ok->setToolTip(QStringLiteral("选中当前行作为背景音乐"));

    connect(add, &QPushButton::clicked, this, &BackgroundMusicWindow::addFiles);
    // Each list edit returns the row to select next, and showList selects it after the redraw.
    connect(remove, &QPushButton::clicked, this, [this] { showList(list_.remove(entries_->currentRow())); });
    connect(clear, &QPushButton::clicked, this, [this] {
        list_.clear();
        showList(-1);
    });
    connect(up, &QPushButton::clicked, this, [this] { showList(list_.moveUp(entries_->currentRow())); });
    connect(down, &QPushButton::clicked, this, [this] { showList(list_.moveDown(entries_->currentRow())); });
    connect(top, &QPushButton::clicked, this, [this] { showList(list_.moveToTop(entries_->currentRow())); });
    connect(ok, &QPushButton::clicked, this, &BackgroundMusicWindow::choose);

    auto* row = new QHBoxLayout;
    // Editing buttons sit at the left; 确定 and the close button are pushed to the right by the
    // stretch.
    for (QPushButton* b : {add, remove, clear, up, down, top})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(closeButton(this));
    return row;
}

void BackgroundMusicWindow::pick(Chosen onChosen)
{
    // The callback replaces any earlier one, so only the field of the latest pick() receives the
    // choice.
    onChosen_ = std::move(onChosen);
    // What is stored: changes left without "确定" are gone.
    list_.load();
    // The redraw comes after load(), so the rows match what was just read.
    showList(-1);
    show();
    raise();
    activateWindow();
}

void BackgroundMusicWindow::showList(int selected)
{
    entries_->clear();
    entries_->addItems(list_.entries());
    entries_->setCurrentRow(selected);
}

void BackgroundMusicWindow::addFiles()
{
    // Several files may be chosen at once; cancelling yields an empty list.
    const QStringList files = dialogs_.openFiles(QStringLiteral("打开多个文件"), kMediaFilter, QString());
    QStringList paths;
    for (const QString& file : files)
        paths << QDir::toNativeSeparators(file);
    list_.append(paths);
    // The row index that was selected before the append is selected again.
    showList(entries_->currentRow());
}

// Without a selection the list is kept and the field left as it was.
void BackgroundMusicWindow::choose()
{
    // The save comes before the row check, so edits are stored even when nothing is selected or no
    // callback was set.
    list_.save();
    const int row = entries_->currentRow();
    // The bounds check rejects -1, the value with no selection, and any row past the end of the
    // list.
    if (row >= 0 && row < list_.entries().size() && onChosen_)
        onChosen_(list_.entries().at(row));
    // hide() is used rather than close(), so the window and its list object survive for the next
    // pick().
    hide();
}

} // namespace tov
