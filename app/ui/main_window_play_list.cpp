/*
 * Builds the play-list tab over the play queue. Two lists, full paths and names only, are stacked,
 * and the names-only option picks which one shows. The queue drives both: listChanged refills them
 * and currentChanged moves their selection, each with signals blocked so the refresh is not sent
 * back as a pick. An operator's row change goes to PlayQueue::select and a double click to the
 * queue commands. A grid of buttons runs the other queue commands.
 */
#include "app/ui/main_window_play_list.h"

#include "app/station.h"
#include "app/ui/main_window_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <iterator>

namespace tov {
namespace {

const QString kNamesOnly = QStringLiteral("fileNameshow");

struct Command {
    const char* name;
    const char* text;
    const char* tooltip;
    // Member of PlayQueueCommands that the button's click calls, connected directly as a slot.
    void (PlayQueueCommands::*run)();
};

const Command kCommands[] = {
    {"CommandAddFile", "添加", "手动添加节目插播到列表中播放", &PlayQueueCommands::addCommand},
    {"CommandDelete", "删除", "删除“当前播放任务”列表中的某个内容", &PlayQueueCommands::deleteCommand},
    {"cmdClear", "清空", "", &PlayQueueCommands::clearCommand},
    {"cmdPlayListUp", "上移", "", &PlayQueueCommands::moveUpCommand},
    {"cmdPlayListDown", "下移", "", &PlayQueueCommands::moveDownCommand},
    {"cmdToTop", "置顶", "", &PlayQueueCommands::toTopCommand},
};
// Buttons fill the grid row by row: index i goes to row i / 3, column i % 3, so 上移 (index 3)
// starts the second row under 添加.
constexpr int kCommandsPerRow = 3;

} // namespace

PlayListPage::PlayListPage(Station& station, QWidget* parent)
    : QWidget(parent), station_(station), queue_(station.queue()), caption_(new QLabel(this)),
      lists_(new QStackedWidget(this))
{
    caption_->setObjectName(QStringLiteral("lblTaskCaption"));
    paths_ = list(QStringLiteral("ListManualPlayFile"), QStringLiteral("定时播放的重要列表"));
    names_ = list(QStringLiteral("ListLowPathName"), QString());
    lists_->addWidget(paths_);
    lists_->addWidget(names_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(4);
    layout->addWidget(caption_);
    layout->addWidget(lists_, 1);
    layout->addLayout(commandRows());

    connect(&queue_, &PlayQueue::listChanged, this, &PlayListPage::showItems);
    connect(&queue_, &PlayQueue::currentChanged, this, &PlayListPage::showCurrent);
    connect(&station.status(), &StatusLine::changed, this, [this](const QString& field, const QString& text) {
        if (field == StatusLine::kCaption)
            caption_->setText(text);
    });
    // Any flag change re-reads the names-only option; the key and state that come with it are not
    // looked at.
    connect(&station.options(), &MainOptions::flagChanged, this, &PlayListPage::showNamesOnly);
    showItems();
    showNamesOnly();
}

// Both lists are the queue seen two ways: the operator's picks go to the queue, which
// answers with currentChanged.
QListWidget* PlayListPage::list(const QString& name, const QString& tooltip)
{
    auto* l = new QListWidget(this);
    l->setObjectName(name);
    l->setToolTip(tooltip);
    // The play list has no menu of its own, and its selection is the item that plays: a right
    // click neither opens the console's menu nor picks another item.
    l->setContextMenuPolicy(Qt::PreventContextMenu);
    // Mouse presses reach the list's viewport rather than the list itself, so the filter is
    // installed there.
    l->viewport()->installEventFilter(this);
    connect(l, &QListWidget::currentRowChanged, &queue_, &PlayQueue::select);
    connect(l, &QListWidget::itemDoubleClicked, this,
            [this, l](QListWidgetItem* item) { station_.queueCommands().doubleClick(l->row(item)); });
    return l;
}

bool PlayListPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // Swallowing the right-button press and double click keeps the list from moving its
        // selection, which through currentRowChanged would select another queue item.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

QLayout* PlayListPage::commandRows()
{
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (int i = 0; i < int(std::size(kCommands)); ++i) {
        const Command& c = kCommands[i];
        QPushButton* b = look::button(QString::fromLatin1(c.name), QString::fromUtf8(c.text), look::kListTone, this);
        b->setToolTip(QString::fromUtf8(c.tooltip));
        connect(b, &QPushButton::clicked, &station_.queueCommands(), c.run);
        grid->addWidget(b, i / kCommandsPerRow, i % kCommandsPerRow);
    }
    return grid;
}

void PlayListPage::showItems()
{
    // Each list is cleared and refilled under a blocker, so its passing row changes never reach
    // PlayQueue::select.
    for (auto [list, texts] : {std::pair{paths_, queue_.items()}, std::pair{names_, queue_.lowPathNames()}}) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItems(texts);
    }
    // Refilling drops the selection, so the queue's current item is selected again.
    showCurrent(queue_.current());
}

void PlayListPage::showCurrent(int index)
{
    for (QListWidget* list : {paths_, names_}) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(index);
    }
}

void PlayListPage::showNamesOnly()
{
    // names_ shows while fileNameshow is on, paths_ otherwise.
    lists_->setCurrentWidget(station_.options().isOn(kNamesOnly) ? names_ : paths_);
}

} // namespace tov
