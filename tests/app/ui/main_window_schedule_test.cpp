/*
 * Tests MainWindow over a simulated station day: StationDay provides the clock, platform,
 * temporary data folder, queued dialog answers and a log of player events. Each test writes tasks
 * or ini files first, then start builds the Station and the window, starts the station and lets
 * the load delay pass. After that the test moves the simulated clock or clicks widgets found by
 * object name and reads back the task table, play lists, stop-date list, volume slider and status
 * bar. Many tests loop over cases, calling fresh each time so that no state carries over.
 */
#include "app/ui/main_window.h"

#include "app/station.h"
#include "tests/schedule/station_day.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>

namespace tov {
namespace {

using testing::StationDay;

const QDate kToday{2026, 12, 16};
const QColor kRed{255, 0, 0};
const QColor kBlue{0, 128, 204};

using Task = testing::StationDay::Task;

class MainWindowScheduleTest : public ::testing::Test {
protected:
    // Each test begins with a fresh simulation whose clock reads 09:00:00 on kToday.
    MainWindowScheduleTest() { fresh(); }

    void fresh()
    {
        // The window is built over the station held inside the simulation, so it is destroyed
        // before the simulation is replaced.
        window.reset();
        sim_ = std::make_unique<StationDay>(QDateTime(kToday, QTime(9, 0, 0)));
    }

    // As the program does: the window exists before the start, so it sees the load (09:00:05).
    void start()
    {
        // The station reads the simulation's data folder, so tasks and ini files written before
        // this call are what it loads.
        sim().station = std::make_unique<Station>(sim().platform, DataFolder(sim().dir.path()), false);
        window = std::make_unique<MainWindow>(*sim().station);
        sim().station->start();
        // Letting the splash delay pass on the simulated clock is what makes the station load and
        // the window fill its widgets.
        sim().clock.advanceBy(Splash::kLoadMainAfterMs);
    }

    // Its media files play for ten minutes.
    void addTask(const Task& t) const
    {
        // The task's media files are written first, so the stored task names files that exist.
        mediaFiles(t.media);
        sim().addTask(t);
    }

    QString mediaFile(const QString& name) const { return sim().media(name, 600); }

    QStringList mediaFiles(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths << mediaFile(name);
        return paths;
    }

    // Runs the simulated clock up to a time of kToday, firing whatever falls due on the way.
    void runTo(const QTime& t) const { sim().clock.runUntil(QDateTime(kToday, t)); }

    StationDay& sim() const { return *sim_; }
    Station& station() const { return *sim().station; }

    template <typename T>
    T* find(const QString& name) const
    {
        T* widget = window->findChild<T*>(name);
        if (!widget)
            ADD_FAILURE() << "no " << name.toStdString();
        return widget;
    }

    QStringList shownItems(const QString& list) const
    {
        QStringList texts;
        const auto* l = find<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i)
            texts << l->item(i)->text();
        return texts;
    }

    // Where an item of a list is on the screen, or nowhere when the list does not show it.
    std::optional<QPoint> itemAt(const QString& list, int row) const
    {
        const auto* l = find<QListWidget>(list);
        if (!l->item(row)) {
            ADD_FAILURE() << list.toStdString() << " shows no item " << row;
            return std::nullopt;
        }
        return l->visualItemRect(l->item(row)).center();
    }

    void clickItem(const QString& list, int row) const
    {
        if (const std::optional<QPoint> at = itemAt(list, row))
            QTest::mouseClick(find<QListWidget>(list)->viewport(), Qt::LeftButton, {}, *at);
    }

    QString label(const QString& name) const { return find<QLabel>(name)->text(); }

    // The play button's icon rendered at 12×12, so tests can tell whether the icon changed.
    QImage playImage() const
    {
        return find<QPushButton>(QStringLiteral("CommandPlaykey"))->icon().pixmap(12, 12).toImage();
    }

    std::unique_ptr<StationDay> sim_;
    std::unique_ptr<MainWindow> window;
};

QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// Each channel may differ by up to 24, since the colour is sampled from a drawn button image.
void expectColour(const QColor& seen, const QColor& expected)
{
    EXPECT_NEAR(seen.red(), expected.red(), 24);
    EXPECT_NEAR(seen.green(), expected.green(), 24);
    EXPECT_NEAR(seen.blue(), expected.blue(), 24);
}

// ---------------------------------------------------------------- task table

TEST_F(MainWindowScheduleTest, TaskTableShowsTheStoredRowsAfterLoad)
{
    const QList<Task> morningAndNoon{
        {QStringLiteral("早间音乐"), QStringLiteral("09:30:00"), QStringLiteral("10:00:00"), {}},
        {QStringLiteral("午间新闻"), QStringLiteral("12:00:00"), QStringLiteral("12:30:00"), {},
         QStringLiteral("顺序"), QStringLiteral("80"), QStringLiteral("一三五")},
    };
    // Runs once with no tasks and once with two; fresh between runs so the second does not see the
    // first.
    for (const QList<Task>& tasks : {QList<Task>{}, morningAndNoon}) {
        SCOPED_TRACE(tasks.size());
        fresh();
        for (const Task& t : tasks)
            addTask(t);
        start();

        const auto* table = find<QTableWidget>(QStringLiteral("MSHFlexGrid1"));
        // With no tasks the table still has one row, which must then be empty.
        ASSERT_EQ(table->rowCount(), qMax(1, int(tasks.size())));
        for (int r = 0; r < table->rowCount(); ++r) {
            SCOPED_TRACE(r);
            // Starts as columnCount − 1 empty strings, so a blank row has every checked cell
            // compared against empty; the last column is left out.
            QStringList expected(table->columnCount() - 1);
            if (r < tasks.size()) {
                const Task& t = tasks[r];
                const QString n = QString::number(r + 1);
                // The row number appears twice, in the first column and again later, and the next
                // two columns read "0" and "1".
                expected = {n, t.name, t.start, t.end, t.volume, t.device, t.mode, QStringLiteral("开"), n,
                            QStringLiteral("0"), QStringLiteral("1")};
            }
            for (int c = 0; c < expected.size(); ++c)
                EXPECT_EQ(cellText(table, r, c), expected[c]) << "column " << c;
        }
    }
}

TEST_F(MainWindowScheduleTest, TaskTableFollowsEveryLoad)
{
    addTask({QStringLiteral("早间音乐"), QStringLiteral("09:30:00"), QStringLiteral("10:00:00"), {}});
    addTask({QStringLiteral("午间新闻"), QStringLiteral("12:00:00"), QStringLiteral("12:30:00"), {}});
    start();

    // The task is deleted through the schedule, not the window; the table must follow, leaving one
    // row renumbered 1.
    ASSERT_TRUE(station().schedule().tasks.deleteTask(1));

    const auto* table = find<QTableWidget>(QStringLiteral("MSHFlexGrid1"));
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(cellText(table, 0, 1), QStringLiteral("午间新闻"));
}

TEST_F(MainWindowScheduleTest, ListColourOptionColoursTheTableByColumn)
{
    // One colour for each of columns 1 to 7; column 0 is not coloured or checked.
    const QColor coloured[] = {{255, 224, 192}, {255, 192, 192}, {255, 192, 128}, {255, 255, 192},
                               {192, 255, 192}, {128, 255, 128}, {128, 255, 255}};
    addTask({QStringLiteral("早间音乐"), QStringLiteral("11:00:00"), QStringLiteral("11:30:00"), {}});
    addTask({QStringLiteral("午间新闻"), QStringLiteral("12:00:00"), QStringLiteral("12:30:00"), {}});
    start();
    const auto* table = find<QTableWidget>(QStringLiteral("MSHFlexGrid1"));
    auto* option = find<QCheckBox>(QStringLiteral("chkListColor"));

    ASSERT_EQ(table->rowCount(), 2);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The first click turns the option on and the second turns it off, when every cell must be
        // back to white.
        option->click();
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 1; c <= int(std::size(coloured)); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->background().color(), on ? coloured[c - 1] : QColor(Qt::white))
                    << "row " << r << " column " << c;
            }
        }
    }
}

TEST_F(MainWindowScheduleTest, TaskTableMarksTheRunningTasksRowUntilItStops)
{
    struct Case {
        const char* what;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"its end", [this] { runTo(QTime(9, 30, 3)); }},
        {"the stopped state", [this] {
             sim().dialogs.queueAnswer(true);
             station().schedule().rules.addStopDate(kToday);
             station().schedule().workingDay.applyNow();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // One task twice: the caption reads the same, the mark moves to the row that started last.
        for (const char* at : {"09:00:10", "09:00:20"})
            addTask({QStringLiteral("早间音乐"), QString::fromLatin1(at), QStringLiteral("09:30:00"), {QStringLiteral("a.mp3")}});
        start();
        const auto* table = find<QTableWidget>(QStringLiteral("MSHFlexGrid1"));
        // A row counts as marked when its column-1 background equals the palette's highlight
        // brush.
        const auto markedRows = [table] {
            QList<int> rows;
            for (int r = 0; r < table->rowCount(); ++r)
                if (table->item(r, 1) && table->item(r, 1)->background() == table->palette().highlight())
                    rows << r;
            return rows;
        };
        EXPECT_EQ(markedRows(), QList<int>());
        // 09:00:12 is after the first start at 09:00:10 and before the second at 09:00:20, so only
        // row 0 is marked; at 09:00:22 the mark moves to row 1.
        runTo(QTime(9, 0, 12));
        EXPECT_EQ(markedRows(), QList<int>{0});
        runTo(QTime(9, 0, 22));
        EXPECT_EQ(markedRows(), QList<int>{1});

        c.stop();

        EXPECT_EQ(markedRows(), QList<int>());
    }
}

TEST_F(MainWindowScheduleTest, PlayNowFillsThePlayListWithTheSelectedTask)
{
    struct Case {
        int row; // −1: none selected
        QStringList expected;
        QString caption;
    };
    // With no selection nothing is queued, the caption stays empty, and the tab is not switched.
    const Case cases[] = {
        {-1, {}, QString()},
        {0, {QStringLiteral("a1.mp3"), QStringLiteral("a2.mp3")}, QStringLiteral("正在播放：早间音乐")},
        {1, {QStringLiteral("b1.mp3")}, QStringLiteral("正在播放：午间新闻")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        fresh();
        addTask({QStringLiteral("早间音乐"), QStringLiteral("11:00:00"), QStringLiteral("11:30:00"),
                 {QStringLiteral("a1.mp3"), QStringLiteral("a2.mp3")}});
        addTask({QStringLiteral("午间新闻"), QStringLiteral("12:00:00"), QStringLiteral("12:30:00"),
                 {QStringLiteral("b1.mp3")}});
        start();
        auto* table = find<QTableWidget>(QStringLiteral("MSHFlexGrid1"));
        auto* tabs = find<QTabWidget>(QStringLiteral("TabPlayList"));
        // Index 1 is the preview tab; playing a selected task switches to the play list at index
        // 0.
        tabs->setCurrentIndex(1);
        // Row 1 is current after the load; the operator can still clear the selection (Ctrl+click).
        if (c.row >= 0)
            table->selectRow(c.row);
        else
            table->clearSelection();

        // The action is found as a child of the table and triggered directly instead of through
        // its menu.
        table->findChild<QAction*>(QStringLiteral("mnuPlayOne"))->trigger();

        const QStringList expected = mediaFiles(c.expected);
        EXPECT_EQ(station().queue().items(), expected);
        EXPECT_EQ(shownItems(QStringLiteral("ListManualPlayFile")), expected);
        EXPECT_EQ(label(QStringLiteral("lblTaskCaption")), c.caption);
        EXPECT_EQ(tabs->currentIndex(), c.row >= 0 ? 0 : 1) << "play now returns to the play list";
    }
}

// ---------------------------------------------------------------- play list

TEST_F(MainWindowScheduleTest, PlayListFollowsTheQueueWhileATaskRuns)
{
    addTask({QStringLiteral("早间音乐"), QStringLiteral("09:00:10"), QStringLiteral("09:30:00"),
             {QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}});
    start();
    // Taken before any item plays, as the reference for the idle icon.
    const QImage idle = playImage();
    auto* list = find<QListWidget>(QStringLiteral("ListManualPlayFile"));
    ASSERT_EQ(list->count(), 0);
    auto* tabs = find<QTabWidget>(QStringLiteral("TabPlayList"));
    tabs->setCurrentIndex(1); // the operator looks at the preview

    runTo(QTime(9, 0, 12));
    EXPECT_EQ(tabs->currentIndex(), 0) << "a task start shows the play list";
    ASSERT_EQ(shownItems(QStringLiteral("ListManualPlayFile")), mediaFiles({"a.mp3", "b.mp3"}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_EQ(label(QStringLiteral("lblTaskCaption")), QStringLiteral("正在播放：早间音乐"));
    EXPECT_NE(playImage(), idle) << "the pause image while an item plays";

    // 09:30:03 is past the task's 09:30:00 end, so the list, caption and icon must all be back to
    // idle.
    runTo(QTime(9, 30, 3));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(label(QStringLiteral("lblTaskCaption")), QString());
    EXPECT_EQ(playImage(), idle);
}

TEST_F(MainWindowScheduleTest, PlayListCommandsChangeTheQueueAndTheListShowsIt)
{
    struct Case {
        const char* button;
        const char* tooltip;
        bool answer;
        QStringList expected;
        int current;
    };
    // Row 1 (b.mp3) is current before each press. Up and to-top both move it to 0 and down moves
    // it to 2, with current following. Delete with yes removes it and leaves no current row;
    // delete with no changes nothing. Add appends d.mp3 and keeps 1 current.
    const Case cases[] = {
        {"CommandAddFile", "手动添加节目插播到列表中播放", false, {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}, 1},
        {"CommandDelete", "删除“当前播放任务”列表中的某个内容", true, {"a.mp3", "c.mp3"}, -1},
        {"CommandDelete", "删除“当前播放任务”列表中的某个内容", false, {"a.mp3", "b.mp3", "c.mp3"}, 1},
        {"cmdClear", "", true, {}, -1},
        {"cmdPlayListUp", "", false, {"b.mp3", "a.mp3", "c.mp3"}, 0},
        {"cmdPlayListDown", "", false, {"a.mp3", "c.mp3", "b.mp3"}, 2},
        {"cmdToTop", "", false, {"b.mp3", "a.mp3", "c.mp3"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        fresh();
        start();
        station().queue().addItems(mediaFiles({"a.mp3", "b.mp3", "c.mp3"}));
        // Clicking row 1 must select it in the queue, which every case relies on.
        clickItem(QStringLiteral("ListManualPlayFile"), 1);
        ASSERT_EQ(station().queue().current(), 1);
        // An answer and a file are queued for every case; only the buttons that ask use them.
        sim().dialogs.queueAnswer(c.answer);
        sim().dialogs.queueFiles({mediaFile(QStringLiteral("d.mp3"))});
        auto* button = find<QPushButton>(QString::fromLatin1(c.button));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tooltip));

        button->click();

        EXPECT_EQ(shownItems(QStringLiteral("ListManualPlayFile")), mediaFiles(c.expected));
        EXPECT_EQ(find<QListWidget>(QStringLiteral("ListManualPlayFile"))->currentRow(), c.current);
        EXPECT_EQ(station().queue().current(), c.current);
    }
}

TEST_F(MainWindowScheduleTest, NamesOnlyListStandsInForThePlayListWhileTheOptionIsOn)
{
    start();
    station().queue().addItems(mediaFiles({"a.mp3", "b.mp3"}));
    // isVisibleTo judges visibility relative to the window, which these tests never show on
    // screen.
    const auto shown = [&](const char* list) { return find<QListWidget>(QString::fromLatin1(list))->isVisibleTo(window.get()); };
    ASSERT_TRUE(shown("ListManualPlayFile") && !shown("ListLowPathName"));

    find<QCheckBox>(QStringLiteral("chkLowPathName"))->click();
    ASSERT_TRUE(shown("ListLowPathName"));
    EXPECT_FALSE(shown("ListManualPlayFile"));
    EXPECT_EQ(shownItems(QStringLiteral("ListLowPathName")), QStringList({"a.mp3", "b.mp3"}));

    // A click in the names-only list must select in the queue and in the full list alike.
    clickItem(QStringLiteral("ListLowPathName"), 1);
    EXPECT_EQ(station().queue().current(), 1);
    EXPECT_EQ(find<QListWidget>(QStringLiteral("ListManualPlayFile"))->currentRow(), 1);

    find<QCheckBox>(QStringLiteral("chkLowPathName"))->click();
    EXPECT_TRUE(shown("ListManualPlayFile"));
    EXPECT_FALSE(shown("ListLowPathName"));
}

TEST_F(MainWindowScheduleTest, DoubleClickPlaysTheItemInEitherList)
{
    for (const char* list : {"ListManualPlayFile", "ListLowPathName"}) {
        SCOPED_TRACE(list);
        fresh();
        start();
        // The option is set directly, so the names-only list is shown only in its own case.
        station().options().setOn(QStringLiteral("fileNameshow"), QString::fromLatin1(list) == "ListLowPathName");
        const QStringList files = mediaFiles({"a.mp3", "b.mp3"});
        station().queue().addItems(files);
        QWidget* viewport = find<QListWidget>(QString::fromLatin1(list))->viewport();
        const std::optional<QPoint> at = itemAt(QString::fromLatin1(list), 1);
        ASSERT_TRUE(at);

        // As the system delivers it: a click, then the second press as a double click.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, *at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, *at);

        // The last play event must carry the second file's path, so the double click played the
        // item under the mouse.
        const QList<StationDay::Event> plays = sim().eventsOf(QStringLiteral("play"));
        ASSERT_FALSE(plays.isEmpty());
        EXPECT_EQ(plays.last().fields.value("url").toString(), files[1]);
    }
}

TEST_F(MainWindowScheduleTest, PreviousAndNextMoveThroughTheList)
{
    start();
    PlayQueue& queue = station().queue();
    // In this mode moving wraps: up from the first item goes to the last, and down from the last
    // goes to the first.
    queue.setModeByName(QStringLiteral("循环"));
    queue.addItems(mediaFiles({"a.mp3", "b.mp3", "c.mp3"}));
    queue.select(0);
    struct Step {
        const char* button;
        int current;
    };
    // From 0: down to 1, up to 0, up wraps to 2, down wraps to 0.
    for (const Step& s : {Step{"cmdDownTask", 1}, Step{"cmdUpTask", 0}, Step{"cmdUpTask", 2}, Step{"cmdDownTask", 0}}) {
        find<QPushButton>(QString::fromLatin1(s.button))->click();
        EXPECT_EQ(queue.current(), s.current) << s.button;
        EXPECT_EQ(find<QListWidget>(QStringLiteral("ListManualPlayFile"))->currentRow(), s.current) << s.button;
    }
}

TEST_F(MainWindowScheduleTest, PlayButtonOnAnEmptyListOffersToAddFiles)
{
    start();
    auto* play = find<QPushButton>(QStringLiteral("CommandPlaykey"));
    EXPECT_EQ(play->toolTip(), QStringLiteral("手动播放列表中音乐文件按钮"));

    play->click();

    // The dialogs that were shown are recorded, and the last one must be the offer to add files.
    ASSERT_FALSE(sim().dialogs.shown().isEmpty());
    EXPECT_EQ(sim().dialogs.shown().last().text, QStringLiteral("列表为空，是否添加媒体文件"));
}

TEST_F(MainWindowScheduleTest, ModeButtonShowsAndCyclesThePlayMode)
{
    start();
    auto* mode = find<QPushButton>(QStringLiteral("cmdPlayMode"));
    station().queue().setModeByName(QStringLiteral("循环"));
    EXPECT_EQ(mode->text(), QStringLiteral("循环"));
    // Each click steps to the next mode, and three clicks come back to the first.
    for (const char* next : {"随机", "顺序", "循环"}) {
        mode->click();
        EXPECT_EQ(mode->text(), QString::fromUtf8(next));
        EXPECT_EQ(station().queue().modeName(), QString::fromUtf8(next));
    }
}

TEST_F(MainWindowScheduleTest, SliderShowsTheMainVolumeAndHandsOnlyTheOperatorsMovesBack)
{
    start();
    MainVolume& volume = station().mainVolume();
    auto* slider = find<QSlider>(QStringLiteral("Slider1"));
    // A restore volume of 0 is the baseline, so any change to it comes from the steps below.
    volume.setRestoreVolume(0);

    volume.setVolume(70);
    EXPECT_EQ(slider->value(), 70);
    EXPECT_EQ(label(QStringLiteral("lblVolume")), QStringLiteral("70"));
    EXPECT_EQ(volume.restoreVolume(), 0) << "a volume set by the station is not the operator's";

    // A Right key moves the slider by one step, 70 to 71; as an operator's move it reaches the
    // slider value, the restore volume, the player and the label.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(volume.sliderValue(), 71);
    EXPECT_EQ(volume.restoreVolume(), 71);
    EXPECT_EQ(station().mainPlayer().volume(), 71);
    EXPECT_EQ(label(QStringLiteral("lblVolume")), QStringLiteral("71"));
}

// ---------------------------------------------------------------- stop dates

TEST_F(MainWindowScheduleTest, StopDateChangesTurnApplyNowRedUntilPressed)
{
    struct Case {
        const char* what;
        QStringList stored; // 【DATE】.ini before the start
        std::function<void()> act;
        QStringList listed;
        bool pending;
    };
    // Returns an action that clicks the named button when the case runs.
    const auto click = [this](const QString& name) { return [this, name] { find<QAbstractButton>(name)->click(); }; };
    // The queued answer decides whether the date picked in the editor is added.
    const auto add = [this](bool yes) {
        return [this, yes] {
            sim().dialogs.queueAnswer(yes);
            find<QDateEdit>(QStringLiteral("DTP_NOplayDate"))->setDate(QDate(2026, 12, 25));
            find<QPushButton>(QStringLiteral("cmdAddNoPlayDate"))->click();
        };
    };
    const Case cases[] = {
        {"add, yes", {}, add(true), {"2026-12-25"}, true},
        {"add, no", {}, add(false), {}, false},
        {"delete the selected", {"2026-12-20", "2026-12-24"}, click(QStringLiteral("cmdDelNoPlayDate")), {"2026-12-20"}, true},
        {"weekday stop", {}, click(MainOptions::flag(QStringLiteral("周一"))->control), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // Stored dates go under Holiday as 0Date, 1Date, …, with their count written separately.
        for (int i = 0; i < c.stored.size(); ++i)
            sim().writeIni(CalendarRules::kFileName, QStringLiteral("Holiday"), QStringLiteral("%1Date").arg(i), c.stored[i]);
        sim().writeIni(CalendarRules::kFileName, QStringLiteral("The number of Date"), QStringLiteral("quantity"),
                       QString::number(c.stored.size()));
        start();
        auto* apply = find<QPushButton>(QStringLiteral("cmdResetRun"));
        // Samples the pixel 6 px from the left at half the height of the button's grabbed image.
        const auto colour = [apply] { return apply->grab().toImage().pixelColor(6, apply->height() / 2); };
        EXPECT_EQ(shownItems(QStringLiteral("ListDateNoPlay")), c.stored);
        expectColour(colour(), kBlue);

        c.act();

        EXPECT_EQ(shownItems(QStringLiteral("ListDateNoPlay")), c.listed);
        expectColour(colour(), c.pending ? kRed : kBlue);
        // Pressing apply always returns it to blue, whether or not a change was pending.
        apply->click();
        expectColour(colour(), kBlue);
    }
}

// ---------------------------------------------------------------- status bar

TEST_F(MainWindowScheduleTest, StatusBarShowsTheStationsFields)
{
    struct Case {
        QString name;
        QString media;
    };
    // The spaces around the first name are trimmed. In the second case the label's prefix takes 11
    // characters, so 19 of the 25-character name are left.
    const Case cases[] = {
        {QStringLiteral(" 午间新闻 "), QStringLiteral("稍后影音 10:00,午间新闻")},
        // Only the first 30 characters fit.
        {QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五"), QStringLiteral("稍后影音 10:00,一二三四五六七八九十一二三四五六七八九")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.media.toStdString());
        fresh();
        addTask({c.name, QStringLiteral("10:00:00"), QStringLiteral("10:30:00"), {}});
        start();
        // 09:00:08 is after the load at 09:00:05, so the fields have been filled.
        runTo(QTime(9, 0, 8));

        EXPECT_EQ(label(QStringLiteral("lbl_STB_tips2")), c.media);
        EXPECT_EQ(label(QStringLiteral("lbl_STB_tips4")), QStringLiteral("未启用定时关机"));
        EXPECT_EQ(label(QStringLiteral("lbl_STB_tips5")), QStringLiteral("工作时段为24小时"));
    }
}

// Counts the times a widget is drawn.
class PaintCounter : public QObject {
public:
    // The counter installs itself as an event filter on the widget it watches.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A paint event adds one; returning false lets the widget still paint.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The clock in the bar changes every second; the fields beside it are not drawn again for it,
// and the clock has room for its text.
TEST_F(MainWindowScheduleTest, ANewSecondRedrawsOnlyTheStatusBarClock)
{
    start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // One second is advanced and the test waits before the counters exist, so the first drawing is
    // not counted.
    sim().clock.advanceBy(1000);
    QTest::qWait(200); // the first drawing is done
    auto* clock = find<QLabel>(QStringLiteral("lblTimeNow"));
    const PaintCounter clockPaints(clock);
    const PaintCounter fieldPaints(find<QLabel>(QStringLiteral("lbl_STB_tips2")));
    const PaintCounter datePaints(find<QLabel>(QStringLiteral("lblDate")));
    for (int second = 1; second <= 3; ++second) {
        const QString before = clock->text();
        sim().clock.advanceBy(1000);
        EXPECT_NE(clock->text(), before);
        // Waits until the clock has been painted at least once for each second advanced.
        ASSERT_TRUE(QTest::qWaitFor([&] { return clockPaints.paints >= second; })) << second;
        // A size hint no wider than the label means the whole text fits.
        EXPECT_LE(clock->sizeHint().width(), clock->width()) << clock->text().toStdString();
    }
    // Neither the field beside the clock nor the date was drawn during the three seconds.
    EXPECT_EQ(fieldPaints.paints, 0);
    EXPECT_EQ(datePaints.paints, 0);
}

} // namespace
} // namespace tov
