/*
 * Builds the play panel: a tab widget holding the play-list page and a preview page, with the
 * progress row and the volume row beneath. The preview pane runs only while its tab is current.
 * Preview requests from the views open that tab, and a queue-command request or a started
 * scheduler task brings back the play list. The preview page lists the media and pictures of a
 * task loaded by showTaskPreview. Its two buttons insert the picked media, or all of it, into the
 * task table.
 */
#include "app/ui/main_window_play_panel.h"

#include "app/station.h"
#include "app/ui/main_window_play_list.h"
#include "app/ui/main_window_progress.h"
#include "app/ui/main_window_style.h"
#include "display/ui/preview_pane.h"
#include "display/ui/preview_surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tov {
namespace {

QListWidget* list(const QString& name, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    return l;
}

QLabel* onBlue(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty(look::kTone, look::kOnBlueTone);
    return label;
}

} // namespace

PlayPanel::PlayPanel(Station& station, QWidget* parent)
    : QWidget(parent), tabs_(new QTabWidget(this)), station_(station)
{
    tabs_->setObjectName(QStringLiteral("TabPlayList"));
    tabs_->addTab(new PlayListPage(station, tabs_), QStringLiteral("播放列表"));
    tabs_->addTab(previewTab(station), QStringLiteral("预览"));
    // Connected after both tabs exist, so no tab change seen here can come before preview_ is set.
    // Index 1 is the preview tab; moving to any other tab stops the pane.
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this](int index) { index == 1 ? preview_->start() : preview_->stop(); });
    connect(&station.displayParts().views, &ViewStates::previewRequested, this, &PlayPanel::showPreview);
    connect(&station.queueCommands(), &PlayQueueCommands::playListTabRequested, this, &PlayPanel::showPlayList);
    connect(&station.schedule().scheduler, &MediaScheduler::taskStarted, this, &PlayPanel::showPlayList);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(tabs_, 1);
    layout->addWidget(new ProgressRow(station.schedule().clockTick.progress(), station.queueCommands(), this));
    layout->addLayout(volumeRow(station));
}

void PlayPanel::showPlayList() { tabs_->setCurrentIndex(0); }

void PlayPanel::showPreview()
{
    tabs_->setCurrentIndex(1);
    // Started directly too, because setCurrentIndex emits nothing when the preview tab is already
    // current.
    preview_->start();
}

QWidget* PlayPanel::previewTab(Station& station)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    preview_ = new PreviewPane({station.platform(), station.displayParts(), station.queue(), station.mainPlayer(),
                                station.folder().file(PreviewSurface::kBackgroundFile)},
                               page);
    layout->addWidget(preview_);
    layout->addWidget(new QLabel(QStringLiteral("影音预览列表："), page));
    previewMedia_ = list(QStringLiteral("ListLooking"), page);
    // Several media entries can be selected together for 多项插播.
    previewMedia_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(previewMedia_, 3);
    layout->addWidget(new QLabel(QStringLiteral("图片预览列表："), page));
    previewPictures_ = list(QStringLiteral("listPicLook"), page);
    layout->addWidget(previewPictures_, 2);
    layout->addLayout(insertButtons(station, page));
    return page;
}

QLayout* PlayPanel::insertButtons(Station& station, QWidget* page)
{
    TaskTableRows& rows = station.schedule().taskTable;
    auto* picked = new QPushButton(QStringLiteral("多项插播"), page);
    picked->setObjectName(QStringLiteral("Command1"));
    picked->setToolTip(QStringLiteral("可以从预览列表中添加到当前播放任务的列表中，单击后，预览表会立即隐藏的"));
    connect(picked, &QPushButton::clicked, this, [this, &rows] {
        QStringList entries;
        QList<int> chosen;
        // Every entry is passed in order, and chosen holds the indices of the selected ones: with
        // three entries and the second and third selected, chosen is {1, 2}.
        for (int i = 0; i < previewMedia_->count(); ++i) {
            entries << previewMedia_->item(i)->text();
            if (previewMedia_->item(i)->isSelected())
                chosen << i;
        }
        // When insertPicked refuses, the selection stays and so does the preview tab.
        if (!rows.insertPicked(entries, chosen))
            return;
        previewMedia_->clearSelection();
        showPlayList();
    });
    auto* all = new QPushButton(QStringLiteral("全部插播"), page);
    all->setObjectName(QStringLiteral("cmdAddMusicAll"));
    all->setToolTip(QStringLiteral("将预览表中全部内容插播到播放表中去，单击后，预览表会立即隐藏的"));
    connect(all, &QPushButton::clicked, this, [this, &rows] {
        QStringList entries;
        for (int i = 0; i < previewMedia_->count(); ++i)
            entries << previewMedia_->item(i)->text();
        // Inserts into the task row last loaded by showTaskPreview.
        rows.insertAll(entries, previewRow_);
        showPlayList();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(picked);
    row->addWidget(all);
    return row;
}

void PlayPanel::showTaskPreview(int row, bool open)
{
    const TaskFile file = station_.schedule().taskTable.preview(row);
    // Kept for 全部插播, which inserts into this row.
    previewRow_ = row;
    previewMedia_->clear();
    previewMedia_->addItems(file.media);
    previewPictures_->clear();
    previewPictures_->addItems(file.pictures);
    // Without open, the lists are refreshed and the current tab is left as it is.
    if (open)
        showPreview();
}

QLayout* PlayPanel::volumeRow(Station& station)
{
    MainVolume& main = station.mainVolume();
    auto* volume = new QSlider(Qt::Horizontal, this);
    volume->setObjectName(QStringLiteral("Slider1"));
    volume->setToolTip(QStringLiteral("主音量，可在[音量管理]中设置，当有播音时会被背景音乐的音量控制"));
    volume->setRange(0, 100);
    volume->setValue(main.sliderValue());
    QLabel* value = onBlue(QString::number(main.sliderValue()), this);
    value->setObjectName(QStringLiteral("lblVolume"));
    // Wide enough for "100", the largest value, so the label keeps its width as the volume
    // changes.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100")));
    // The operator's moves go to MainVolume as the operator's volume.
    connect(volume, &QSlider::valueChanged, &main, &MainVolume::moveSlider);
    // The station's own changes only show: handed back, they would become the operator's volume.
    connect(&main, &MainVolume::sliderVolumeChanged, this, [volume, value](int v) {
        const QSignalBlocker quiet(volume);
        volume->setValue(v);
        value->setNum(v);
    });

    PlayQueue& queue = station.queue();
    auto* mode = new QPushButton(queue.modeName(), this);
    mode->setObjectName(QStringLiteral("cmdPlayMode"));
    connect(mode, &QPushButton::clicked, &queue, &PlayQueue::cyclePlayMode);
    connect(&queue, &PlayQueue::modeChanged, mode,
            [mode](int m) { mode->setText(PlayQueue::modeNames().at(m)); });

    auto* byTime = new QPushButton(QStringLiteral("音量管理"), this);
    byTime->setObjectName(QStringLiteral("cmdDynamicVol"));
    byTime->setToolTip(QStringLiteral("取消[个性音量]之后，动态音量才有效"));
    // The click is re-emitted as the panel's own volumeWindowWanted signal.
    connect(byTime, &QPushButton::clicked, this, &PlayPanel::volumeWindowWanted);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(onBlue(QStringLiteral("音量"), this));
    row->addWidget(volume, 1);
    row->addWidget(value);
    row->addWidget(mode);
    row->addWidget(byTime);
    return row;
}

} // namespace tov
