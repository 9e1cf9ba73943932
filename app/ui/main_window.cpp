/*
 * The frameless console window: a title row of buttons, the command bar, the play panel on the
 * left, tabs on the right with a message panel floating over them, and a status bar. It never
 * closes or minimises on its own: closing asks the station to exit, and with a notification area
 * minimising hides it through WindowStates, whose kMain visibility the window follows. Pressing
 * the left button on the background drags the window, holding the dialog flag until release. The
 * skin is read from the data folder once the station has loaded, and paintEvent draws it or a
 * plain blue fill.
 */
#include "app/ui/main_window.h"

#include "app/program_places.h"
#include "app/station.h"
#include "app/ui/day_plan_panel.h"
#include "app/ui/main_window_commands.h"
#include "app/ui/main_window_messages.h"
#include "app/ui/main_window_option_colours.h"
#include "app/ui/main_window_options.h"
#include "app/ui/main_window_play_panel.h"
#include "app/ui/main_window_status_bar.h"
#include "app/ui/main_window_style.h"
#include "display/ui/geometry_panel.h"
#include "schedule/ui/task_table_panel.h"
#include "station/program_info.h"
#include "station/ui/typed_time_fields.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tov {
namespace {

// The console has one fixed size; the message panel sits kPanelInset pixels in from the tabs'
// bottom right corner.
const QSize kWindowSize{1024, 667};
constexpr int kLeftPanelWidth = 300;
const QSize kMessagePanelSize{480, 280};
constexpr int kPanelInset = 10;

} // namespace

MainWindow::MainWindow(Station& station, QWidget* parent)
    : QMainWindow(parent, Qt::FramelessWindowHint), station_(station)
{
    setObjectName(WindowStates::kMain);
    setWindowTitle(kProductName);
    setFixedSize(kWindowSize);
    setStyleSheet(look::mainWindowStyleSheet());

    // The right panel comes first: it makes the message panel the top bar opens.
    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    // playPanel_ must exist before rightPanel() runs, because that connects the task table's
    // signals to it.
    playPanel_ = new PlayPanel(station_, this);
    playPanel_->setFixedWidth(kLeftPanelWidth);
    connect(playPanel_, &PlayPanel::volumeWindowWanted, this, &MainWindow::volumeWindowWanted);
    body->addWidget(playPanel_);
    body->addWidget(rightPanel(), 1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(12, 6, 12, 8);
    layout->setSpacing(8);
    layout->addLayout(topBar());
    layout->addLayout(makeCommandBar(station_, this));
    layout->addLayout(body, 1);
    setCentralWidget(central);
    setStatusBar(makeStatusBar(station_.status(), station_.schedule().clockTick, this));
    followOptionColours(station_.options(), this);
    takeTypedDigits(this);
    // Last, because its connections use messages_, made inside rightPanel().
    followStation();
}

QLayout* MainWindow::topBar()
{
    auto* title = new QLabel(kProductName, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QPushButton* history = look::button(QStringLiteral("cmdPlayHistory"), QStringLiteral("播放记录"), look::kBarTone, this);
    QPushButton* messages = look::button(QStringLiteral("cmdShowMessages"), QStringLiteral("消息"), look::kBarTone, this);
    QPushButton* help = look::button(QStringLiteral("cmdHelp"), QStringLiteral("帮助"), look::kBarTone, this);
    QPushButton* hide = look::button(QStringLiteral("cmdHide"), QStringLiteral("隐藏"), look::kBarTone, this);
    QPushButton* exit = look::button(QStringLiteral("cmdExit"), QStringLiteral("退出"), look::kBarTone, this);
    history->setToolTip(QStringLiteral("查看、合计和导出已播放的内容"));
    connect(history, &QPushButton::clicked, this, &MainWindow::historyWindowWanted);
    messages->setToolTip(QStringLiteral("显示消息记录"));
    // messages_ is already set here, since rightPanel() ran before topBar() was called.
    connect(messages, &QPushButton::clicked, messages_, &MessagePanel::reveal);
    connect(help, &QPushButton::clicked, this,
            [this] { station_.openHelp(programPlaces(QCoreApplication::applicationDirPath()).sharedFiles); });
    connect(hide, &QPushButton::clicked, this, [this] {
        // Without a notification area a hidden console could never be reached again.
        if (station_.notificationArea())
            station_.windows().setVisible(WindowStates::kMain, false);
        else
            showMinimized();
    });
    connect(exit, &QPushButton::clicked, &station_, &Station::requestExit);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    bar->addWidget(title);
    bar->addStretch();
    for (QPushButton* b : {history, messages, help, hide, exit})
        bar->addWidget(b);
    return bar;
}

QWidget* MainWindow::rightPanel()
{
    // The task table must stay the first tab, because the idle watcher's handler below selects
    // index 0.
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabMain"));
    auto* page = new TaskTablePanel({.rows = station_.schedule().taskTable,
                                     .scheduler = station_.schedule().scheduler,
                                     .idleWatcher = station_.schedule().idleWatcher,
                                     .options = station_.options(),
                                     .status = station_.status(),
                                     .editors = {.editing = station_.schedule().editing,
                                                 .platform = station_.platform(),
                                                 .dialogFlag = station_.dialogFlag()}},
                                    tabs);
    tabs->addTab(page, QStringLiteral("影音任务"));
    // Play now keeps the left panel on the play list.
    connect(page->table(), &TaskTable::playedNow, playPanel_, &PlayPanel::showPlayList);
    connect(page->table(), &TaskTable::previewWanted, playPanel_, &PlayPanel::showTaskPreview);
    auto* options = new OptionsPanel(station_, tabs);
    tabs->addTab(options, QStringLiteral("选项设置"));
    auto* geometry = new GeometryPanel({.views = station_.displayParts().views, .geometry = station_.displayParts().geometry}, tabs);
    tabs->addTab(geometry, QStringLiteral("视窗设置"));
    connect(&station_, &Station::mainLoaded, geometry, &GeometryPanel::showLoadedScreenSizes);
    tabs->addTab(new DayPlanPanel(station_, tabs), QStringLiteral("节目单"));
    // Left alone, the console returns to its lists.
    connect(&station_.schedule().idleWatcher, &IdleWatcher::taskTableTabWanted, tabs, [tabs] { tabs->setCurrentIndex(0); });
    connect(&station_.schedule().idleWatcher, &IdleWatcher::playListTabWanted, playPanel_, &PlayPanel::showPlayList);
    connect(options, &OptionsPanel::messagePanelWanted, this,
            [this](bool visible) { visible ? messages_->reveal() : messages_->hide(); });

    // The message panel floats over the bottom right of the tabs, so showing it moves nothing else.
    auto* host = new QWidget(this);
    auto* stack = new QGridLayout(host);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // Tabs fill all three rows and columns; only row 0 and column 0 stretch, so the panel in cell
    // 1,1 lands at the bottom right with the fixed spacer in cell 2,2 as its margin.
    stack->addWidget(tabs, 0, 0, 3, 3);
    messages_ = new MessagePanel(station_, host);
    messages_->setFixedSize(kMessagePanelSize);
    stack->addWidget(messages_, 1, 1);
    stack->addItem(new QSpacerItem(kPanelInset, kPanelInset, QSizePolicy::Fixed, QSizePolicy::Fixed), 2, 2);
    stack->setRowStretch(0, 1);
    stack->setColumnStretch(0, 1);
    return host;
}

void MainWindow::followStation()
{
    // Only changes to the console's own entry are followed.
    connect(&station_.windows(), &WindowStates::visibilityChanged, this, [this](const QString& window, bool visible) {
        if (window == WindowStates::kMain)
            follow(visible);
    });
    connect(&station_, &Station::activationRequested, this, [this] { follow(true); });
    connect(&station_.log(), &MessageLog::panelRequested, messages_, &MessagePanel::reveal);
    connect(&station_, &Station::mainLoaded, this, &MainWindow::loadSkin);
}

void MainWindow::follow(bool visible)
{
    // Hiding needs no placement, so it returns at once.
    if (!visible) {
        hide();
        return;
    }
    if (!placed_) {
        // A frameless window gets no place from the window manager: centre it once.
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void MainWindow::loadSkin()
{
    const QString file = station_.folder().file(DataFolder::kSkin);
    // A missing file leaves a null pixmap, which paintEvent replaces with the blue fill.
    skin_ = QFile::exists(file) ? QPixmap(file) : QPixmap();
    update();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close is refused here; the window goes away only when the station's exit path ends the
    // event loop.
    event->ignore();
    station_.requestExit();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The station lives in the notification area; without one the window must stay reachable.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && station_.notificationArea()) {
        // The minimised state is cleared first so that showing the console again brings it back at
        // full size.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        station_.windows().setVisible(WindowStates::kMain, false);
    }
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QMainWindow::mousePressEvent(event);
        return;
    }
    // The offset from the frame's top left to the pointer keeps the grabbed point under the cursor
    // while moving.
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    // The hold on the dialog flag lasts from press to release, when dragHold_ is reset.
    dragHold_.emplace(station_.dialogFlag());
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A move without a press on the background, or after release, moves nothing.
    if (dragOffset_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *dragOffset_);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Releases that did not end a drag of this window go to the base class.
    if (event->button() != Qt::LeftButton || !dragOffset_) {
        QMainWindow::mouseReleaseEvent(event);
        return;
    }
    dragOffset_.reset();
    dragHold_.reset();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (skin_.isNull())
        painter.fillRect(rect(), look::kMainBlue);
    else
        painter.drawPixmap(rect(), skin_);
    // A frameless window needs its own edge against whatever lies behind it.
    painter.setPen(look::kMainBlue.darker(150));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The hidden menu belongs to the console's background, not to the controls on it.
void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // A click landing on any control other than the central widget itself gets no menu.
    const QWidget* under = childAt(event->pos());
    if (under && under != centralWidget())
        return;
    QMenu menu(this);
    QAction* autoRun = menu.addAction(QStringLiteral("开机自动运行程序"));
    autoRun->setObjectName(QStringLiteral("mnuAutoRun"));
    autoRun->setCheckable(true);
    autoRun->setChecked(station_.autoStart().isOn());
    // Ticking or clearing the item switches auto start at once.
    connect(autoRun, &QAction::toggled, &station_.autoStart(), &AutoStart::setOn);

    QAction* statusBarShown = menu.addAction(QStringLiteral("状态栏"));
    statusBarShown->setObjectName(QStringLiteral("mnuStatusBar"));
    statusBarShown->setCheckable(true);
    statusBarShown->setChecked(statusBar()->isVisible());
    connect(statusBarShown, &QAction::toggled, this, [this](bool shown) {
        statusBar()->setVisible(shown);
        // The choice is stored in the options as well as applied to the bar.
        station_.options().setStatusBarHidden(!shown);
    });
    menu.exec(event->globalPos());
}

} // namespace tov
