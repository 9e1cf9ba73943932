/*
 * Drives the main console window through a simulated station. Each case writes options into the
 * simulated data folder, builds the station and the window, starts them and advances the simulated
 * clock past the splash delay. It then acts on widgets found by object name and checks what they
 * show, what reaches the control file, which dialogs were raised and which system calls were
 * recorded. The fixture tears down and rebuilds everything per table row, so each row gets its own
 * data folder and clock. Options must be written before start, because the station reads them when
 * it starts.
 */
#include "app/ui/main_window.h"

#include "app/station.h"
#include "display/ui/clock_settings_window.h"
#include "speech/speech_scheduler.h"
#include "station/main_options.h"
#include "tests/sim_station.h"
#include "volume/ui/volume_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace tov {
namespace {

using testing::SimStation;

// Section of the control file that holds the colour value and the LogTips option used below.
const QString kChecks = QStringLiteral("复选控制");

// Owns the simulation, the window and the volume windows. The constructor already builds a fresh
// simulation, so a case that needs only one data folder just writes its options and calls start.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() { fresh(); }

    // A new data folder and clock, for each case of a table.
    void fresh(const QDateTime& start = QDateTime(QDate(2026, 12, 16), QTime(9, 0, 0)))
    {
        // Volume windows go first and the window second: the volume windows hold the window as
        // their console, and both refer to the station that the old SimStation owns. Only then may
        // that SimStation be replaced.
        volumeWindows.reset();
        window.reset();
        sim_ = std::make_unique<SimStation>(start, false);
    }

    // The window exists before the start, as in the real program, so it sees the load.
    void start(bool notificationArea = false)
    {
        // notificationArea is handed to the Station; the minimising test shows that it decides
        // whether minimising hides the window.
        sim().station = std::make_unique<Station>(sim().platform, DataFolder(sim().dir.path()), notificationArea);
        // The window keeps a reference to the station, so the station must outlive it; fresh keeps
        // that order when tearing down.
        window = std::make_unique<MainWindow>(*sim().station);
        // The window is the volume windows' console, which is why frmDynamicVol is later found
        // with window->findChild and opens over the console.
        volumeWindows = std::make_unique<VolumeWindows>(VolumeWindows::Uses{
            .volume = station().volume(), .options = station().options(), .console = window.get()});
        // The window only asks for the time-of-day volume window by signal; without this
        // connection cmdDynamicVol would open nothing here.
        QObject::connect(window.get(), &MainWindow::volumeWindowWanted, &volumeWindows->timeOfDay,
                         &TimeOfDayVolumeWindow::open);
        // Starting the station loads the options the case wrote. Advancing the clock by the splash
        // delay then lets whatever is scheduled after that delay run, so the widgets hold loaded
        // values when the case body begins.
        sim().station->start();
        sim().clock.advanceBy(Splash::kLoadMainAfterMs);
    }

    SimStation& sim() const { return *sim_; }
    Station& station() const { return *sim().station; }

    template <typename T>
    T* find(const QString& name) const
    {
        // Searches all descendants of the window by object name. On a miss it records a non-fatal
        // failure naming the widget and returns null, so a wrong name shows up in the output
        // before any later use of the pointer.
        T* widget = window->findChild<T*>(name);
        if (!widget)
            ADD_FAILURE() << "no " << name.toStdString();
        return widget;
    }

    void writeOption(const QString& section, const QString& key, const QString& value) const
    {
        // Writes into the control ini file of the simulated folder; used before start, so the load
        // sees the value.
        sim().writeIni(DataFolder::kControl, section, key, value);
    }

    QString storedOption(const QString& section, const QString& key) const
    {
        // A new IniFile is made on each call, so the value comes from what is on disk now.
        IniFile ini;
        ini.setPath(sim().file(DataFolder::kControl));
        return ini.readString(section, key);
    }

    QByteArray bytes(const QString& name) const
    {
        QFile file(sim().file(name));
        // A file that cannot be opened gives an empty array, so a missing file and an empty file
        // compare equal.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // isVisibleTo(window) makes the answer independent of whether the window itself is on screen.
    bool messagePanelShown() const { return find<QGroupBox>(QStringLiteral("fraInformation"))->isVisibleTo(window.get()); }

    std::unique_ptr<SimStation> sim_;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<VolumeWindows> volumeWindows; // opened from the console, over it
};

TEST_F(MainWindowTest, LoadShowsEveryStoredOptionAndWritesNothingBack)
{
    // Every flag is set to 1, so a box that fails to load stays unticked and fails below.
    for (const MainOptions::Flag& flag : MainOptions::flags())
        writeOption(flag.section, flag.key, QStringLiteral("1"));
    writeOption(QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal"), QStringLiteral("35"));
    writeOption(kChecks, QStringLiteral("界面颜色值"), QStringLiteral("120"));
    writeOption(QStringLiteral("广告时间选项"), QStringLiteral("runPic"), QStringLiteral("1"));
    // Snapshot taken before start; after loading, the control file must be byte-for-byte the same.
    const QByteArray before = bytes(DataFolder::kControl);

    start();

    for (const MainOptions::Flag& flag : MainOptions::flags()) {
        SCOPED_TRACE(flag.control.toStdString());
        const auto* box = find<QCheckBox>(flag.control);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(box->text(), flag.caption);
        EXPECT_EQ(box->toolTip(), flag.tooltip);
    }
    // The stored delay 35 appears as the combo text, the colour value 120 as the slider position,
    // and runPic 1 as chkWorkTime ticked.
    EXPECT_EQ(find<QComboBox>(QStringLiteral("cboDelayRun"))->currentText(), QStringLiteral("35"));
    EXPECT_EQ(find<QSlider>(QStringLiteral("sldColor"))->value(), 120);
    EXPECT_TRUE(find<QCheckBox>(QStringLiteral("chkWorkTime"))->isChecked());
    EXPECT_EQ(bytes(DataFolder::kControl), before);
    // Writing back an unchanged value would leave the bytes alone; the trace still sees it.
    EXPECT_TRUE(sim().eventsOf(QStringLiteral("option")).isEmpty());
}

// "节目单" left on today shows the new today after midnight; a day the operator chose stays.
TEST_F(MainWindowTest, ThePlanPageFollowsTodayOverMidnight)
{
    // Each case starts at 23:59:30, and running until 00:00:03 of the next day crosses midnight by
    // 3 s. Left on the start day, the picker must move to the next day. Set five days ahead, it
    // must stay there.
    const QDate monday(2026, 12, 14);
    const struct {
        const char* what;
        QDate chosen;
        QDate afterMidnight;
    } cases[] = {
        {"left on today", monday, monday.addDays(1)},
        {"a day chosen", monday.addDays(5), monday.addDays(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh(QDateTime(monday, QTime(23, 59, 30)));
        start();
        auto* date = find<QDateEdit>(QStringLiteral("dtpPlanDate"));
        ASSERT_TRUE(date);
        ASSERT_EQ(date->date(), monday);
        // In the first case this sets the date the picker already shows, so the page stays on
        // today.
        date->setDate(c.chosen);
        sim().clock.runUntil(QDateTime(monday.addDays(1), QTime(0, 0, 3)));
        EXPECT_EQ(date->date(), c.afterMidnight);
    }
}

TEST_F(MainWindowTest, ClickingAnOptionBoxStoresItsKey)
{
    // Working hours on: the hourly chime box only takes clicks then.
    writeOption(QStringLiteral("广告时间选项"), QStringLiteral("runPic"), QStringLiteral("1"));
    start();
    for (const MainOptions::Flag& flag : MainOptions::flags()) {
        SCOPED_TRACE(flag.control.toStdString());
        auto* box = find<QCheckBox>(flag.control);
        ASSERT_NE(box, nullptr);
        // 屏保模式 ticks 媒体广告 with it.
        if (box->isChecked())
            box->click();
        // Because a box that was already ticked is unticked first, this click always ticks it. The
        // key then reads 1, and after the next click it reads 0.
        box->click();
        EXPECT_EQ(storedOption(flag.section, flag.key), QStringLiteral("1"));
        box->click();
        EXPECT_EQ(storedOption(flag.section, flag.key), QStringLiteral("0"));
    }
}

TEST_F(MainWindowTest, StartDelayAndAutoStartFollowTheOperator)
{
    writeOption(QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal"), QStringLiteral("35"));
    // Registers the program under the auto-start entry, so chkAutoRun loads ticked.
    sim().system.autoStart.insert(platform::SystemServices::kAutoStartEntry, sim().system.program);
    start();

    auto* delay = find<QComboBox>(QStringLiteral("cboDelayRun"));
    // Key_Down steps the combo to its next entry, 35 → 36, and the new value is stored at once
    // without any other action.
    QTest::keyClick(delay, Qt::Key_Down);
    EXPECT_EQ(storedOption(QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal")), QStringLiteral("36"));

    auto* autoRun = find<QCheckBox>(QStringLiteral("chkAutoRun"));
    ASSERT_TRUE(autoRun->isChecked());
    autoRun->click();
    // Unticking removes the entry from the simulated system.
    EXPECT_FALSE(sim().system.autoStart.contains(platform::SystemServices::kAutoStartEntry));

    // The menu item shares the entry: the box follows a change made there.
    station().autoStart().setOn(true);
    EXPECT_TRUE(autoRun->isChecked());
    // From here the simulated system refuses changes, so setOn(false) fails and the box must keep
    // its tick.
    sim().system.succeed = false;
    station().autoStart().setOn(false);
    EXPECT_TRUE(autoRun->isChecked()) << "a change the system refused is not shown as done";
}

// The target beside "响度均衡" shows the stored level without writing it back, and a step of
// the operator's is stored at once.
TEST_F(MainWindowTest, LoudnessTargetShowsTheStoredLevelAndStoresTheOperatorsStep)
{
    // Stored as -23 and snapshotted, so loading must show -23 without rewriting the file.
    writeOption(QStringLiteral("loudness"), QStringLiteral("targetLufs"), QStringLiteral("-23"));
    const QByteArray before = bytes(DataFolder::kControl);
    start();

    auto* target = find<QSpinBox>(QStringLiteral("spnLoudnessTarget"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->value(), -23);
    EXPECT_EQ(bytes(DataFolder::kControl), before);
    // One Up step moves -23 to -22; both the control file and the live options must hold -22.
    QTest::keyClick(target, Qt::Key_Up);
    EXPECT_EQ(storedOption(QStringLiteral("loudness"), QStringLiteral("targetLufs")), QStringLiteral("-22"));
    EXPECT_EQ(station().options().loudnessTargetLufs(), -22);
}

TEST_F(MainWindowTest, WorkingHoursBoxShowsWhatTheOptionsAccepted)
{
    struct Case {
        QTime start;
        QTime end;
        bool accepted;
        QString storedStart;
    };
    // 09:00–17:30 is accepted and stores "09:00:00" as the start. 18:00–08:00 ends before it
    // starts, so the box stays unticked, the error message is shown and no start time is stored.
    const Case cases[] = {
        {QTime(9, 0, 0), QTime(17, 30, 0), true, QStringLiteral("09:00:00")},
        {QTime(18, 0, 0), QTime(8, 0, 0), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString().toStdString());
        fresh();
        start();
        auto* box = find<QCheckBox>(QStringLiteral("chkWorkTime"));
        auto* from = find<QTimeEdit>(QStringLiteral("DTPicStartTime"));
        auto* to = find<QTimeEdit>(QStringLiteral("DTPicEndTime"));
        from->setTime(c.start);
        to->setTime(c.end);

        box->click();

        EXPECT_EQ(box->isChecked(), c.accepted);
        // While the hours are accepted both pickers are locked, and only then does chkAlarmTell
        // take clicks.
        EXPECT_EQ(from->isEnabled(), !c.accepted);
        EXPECT_EQ(to->isEnabled(), !c.accepted);
        EXPECT_EQ(find<QCheckBox>(QStringLiteral("chkAlarmTell"))->isEnabled(), c.accepted);
        EXPECT_EQ(sim().dialogs.messageTexts().contains(QStringLiteral("结束时间不能小于开始时间")), !c.accepted);
        EXPECT_EQ(storedOption(QStringLiteral("广告时间选项"), QStringLiteral("PicStartTime")), c.storedStart);
    }
}

TEST_F(MainWindowTest, TimedShutdownStoresThePickerTimeWithItsSeconds)
{
    // The timer-set file holds a time with seconds, and the picker must load it with its seconds
    // intact.
    sim().writeIni(DataFolder::kTimerSet, QStringLiteral("定时器时间设置"), QStringLiteral("关机时间"),
                 QStringLiteral("22:30:15"));
    start();
    auto* box = find<QCheckBox>(QStringLiteral("chkCloseComputer"));
    auto* picker = find<QTimeEdit>(QStringLiteral("DTPCloseTime"));
    EXPECT_EQ(picker->time(), QTime(22, 30, 15));
    // The stored time is cleared after the load, so any time found after the click can only have
    // come from the picker.
    sim().writeIni(DataFolder::kTimerSet, QStringLiteral("定时器时间设置"), QStringLiteral("关机时间"), QString());

    // Ticking locks the picker and writes its time, seconds included; unticking unlocks it again.
    box->click();
    EXPECT_FALSE(picker->isEnabled());
    IniFile timerSet;
    timerSet.setPath(sim().file(DataFolder::kTimerSet));
    EXPECT_EQ(timerSet.readString(QStringLiteral("定时器时间设置"), QStringLiteral("关机时间")), QStringLiteral("22:30:15"));

    box->click();
    EXPECT_TRUE(picker->isEnabled());
}

TEST_F(MainWindowTest, TaskTableHasTheTwelveColumnsAndOnePlaceholderRow)
{
    struct Column {
        const char* header;
        // Each column with width 0 must also report itself hidden.
        int width; // 0: hidden
    };
    // Headers keep their padding spaces and are compared exactly. The last column has no text; if
    // it has no header item at all, it compares as empty.
    const Column columns[] = {
        {"序号", 30},          {"             影音任务    ", 242}, {" 开始时间", 67}, {" 结束时间", 67},
        {" 个性音量", 67},     {"   播放日期", 100},             {" 模式", 40},     {" 定时", 40},
        {" 索引", 0},          {" 开启曲目计数", 0},            {"曲目数", 0},     {"", 0},
    };
    start();
    auto* table = find<QTableWidget>(QStringLiteral("MSHFlexGrid1"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), int(std::size(columns)));
    for (int c = 0; c < table->columnCount(); ++c) {
        SCOPED_TRACE(c);
        const QTableWidgetItem* header = table->horizontalHeaderItem(c);
        EXPECT_EQ(header ? header->text() : QString(), QString::fromUtf8(columns[c].header));
        EXPECT_EQ(table->isColumnHidden(c), columns[c].width == 0);
        EXPECT_EQ(table->columnWidth(c), columns[c].width);
    }
    // One row is present with no tasks loaded, and the table takes no edits.
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(MainWindowTest, ClosingAsksAndEndsOnlyOnYes)
{
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        fresh();
        // The answer is queued before start, so it is ready for the close confirmation.
        sim().dialogs.queueAnswer(yes);
        start();
        QSignalSpy quit(&station(), &Station::quitRequested);

        // close() returns false in both cases: the window never closes itself. A yes only emits
        // quitRequested, once, and the window stays visible.
        EXPECT_FALSE(window->close());

        ASSERT_EQ(sim().dialogs.shown().size(), 1);
        EXPECT_EQ(sim().dialogs.shown().first().text, QStringLiteral("确定退出软件吗"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(quit.count(), yes ? 1 : 0);
    }
}

TEST_F(MainWindowTest, MinimisingHidesOnlyWhenTheNotificationAreaCanBringItBack)
{
    for (bool notificationArea : {true, false}) {
        SCOPED_TRACE(notificationArea);
        fresh();
        start(notificationArea);
        // The main window is shown through the station's window states, not directly.
        station().windows().setVisible(WindowStates::kMain, true);
        ASSERT_TRUE(window->isVisible());

        // With a notification area, minimising hides the window, records it as hidden and leaves
        // it un-minimised. Without one, it remains a visible, minimised window.
        window->setWindowState(Qt::WindowMinimized);

        EXPECT_EQ(window->isVisible(), !notificationArea);
        EXPECT_EQ(station().windows().isVisible(WindowStates::kMain), !notificationArea);
        EXPECT_EQ(window->isMinimized(), !notificationArea);
    }
}

TEST_F(MainWindowTest, VisibilityFollowsTheStation)
{
    // With a notification area the window starts hidden.
    start(true);
    EXPECT_FALSE(window->isVisible());

    // The simulated system's knock is enough to bring the window up. cmdHide hides it, and the
    // station's record follows.
    sim().system.knock();
    EXPECT_TRUE(window->isVisible());

    find<QPushButton>(QStringLiteral("cmdHide"))->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(station().windows().isVisible(WindowStates::kMain));
}

TEST_F(MainWindowTest, DraggingTheBackgroundMovesTheWindowAndHoldsTheDialogFlag)
{
    start();
    auto* title = find<QLabel>(QStringLiteral("lblTitle"));
    const QPoint origin = window->pos();
    // A press at (10,10) on the title label and a move by (40,25) to (50,35) must move the window
    // by exactly (40,25).
    const QPoint at(10, 10);
    const QPoint by(40, 25);
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
        // The global position is derived from the label, so the move comes from the change in
        // global point between press and move.
        QMouseEvent event(type, local, title->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(title, &event);
    };

    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // While the button is held the station reports a dialog open; the release clears it.
    EXPECT_TRUE(station().dialogOpen());
    send(QEvent::MouseMove, at + by, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window->pos(), origin + by);
    send(QEvent::MouseButtonRelease, at + by, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(station().dialogOpen());
}

TEST_F(MainWindowTest, MessagePanelPopsUpOnANewMessageOnlyWithLogTips)
{
    for (bool popsUp : {true, false}) {
        SCOPED_TRACE(popsUp);
        fresh();
        // LogTips 1 or 0 decides whether a new log line pops the panel open.
        writeOption(kChecks, QStringLiteral("LogTips"), popsUp ? QStringLiteral("1") : QStringLiteral("0"));
        start();
        ASSERT_FALSE(messagePanelShown());

        station().log().append(QStringLiteral("新消息"));

        EXPECT_EQ(messagePanelShown(), popsUp);
    }
}

TEST_F(MainWindowTest, MessagePanelBoxShowsThePanelOnHoverAndFollowsItsCheck)
{
    start();
    auto* box = find<QCheckBox>(QStringLiteral("chkLogTips"));
    // Hovering the box shows the panel even while it is unticked.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(messagePanelShown());

    // cmdTipsHide hides the panel. Ticking the box shows it and unticking hides it again.
    find<QPushButton>(QStringLiteral("cmdTipsHide"))->click();
    EXPECT_FALSE(messagePanelShown());
    box->click();
    EXPECT_TRUE(messagePanelShown());
    box->click();
    EXPECT_FALSE(messagePanelShown());
}

TEST_F(MainWindowTest, LogBoxAndLogStayTheSameText)
{
    start();
    auto* box = find<QPlainTextEdit>(QStringLiteral("txtInformation"));
    auto* count = find<QLabel>(QStringLiteral("lbl_LOGScount"));

    station().log().append(QStringLiteral("第一条"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("第一条"));
    // After an append the cursor sits at the end of the text, and the count label reads one entry.
    EXPECT_EQ(box->textCursor().position(), box->toPlainText().size());
    EXPECT_EQ(count->text(), QStringLiteral("1条"));

    // Typing into the box changes the station's log as well, and the log file is rewritten at
    // once.
    QTest::keyClicks(box, QStringLiteral("abc"));
    EXPECT_EQ(station().log().text(), QStringLiteral("第一条abc"));
    // The file holds the fixed bytes of the first entry followed by the typed text and a CRLF line
    // ending.
    EXPECT_EQ(bytes(DataFolder::kPlayLog), QByteArray("\xb5\xda\xd2\xbb\xcc\xf5" "abc\r\n"));

    // Clearing empties the box and blanks the count label, which is left empty rather than showing
    // a zero.
    find<QPushButton>(QStringLiteral("cmdTipsClear"))->click();
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_TRUE(count->text().isEmpty());

    // The open request is recorded with the play-log file's path.
    find<QPushButton>(QStringLiteral("cmdOpenTXT"))->click();
    EXPECT_TRUE(sim().system.calls.contains(
        QStringLiteral("openInEditor(%1)").arg(sim().file(DataFolder::kPlayLog))));
}

TEST_F(MainWindowTest, SkinPictureReplacesThePlainBackground)
{
    struct Case {
        bool skin;
        QColor expected;
    };
    // An all-red skin must show red; without a skin the plain blue (0,128,204) shows.
    const Case cases[] = {{true, Qt::red}, {false, QColor(0, 128, 204)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        fresh();
        if (c.skin) {
            QImage red(16, 16, QImage::Format_RGB32);
            red.fill(Qt::red);
            // JPEG compression shifts colours slightly, which is why each channel is allowed a
            // tolerance of 16.
            ASSERT_TRUE(red.save(sim().file(DataFolder::kSkin), "JPG"));
        }
        start();

        // Inside the left margin only the window's own background shows.
        const QColor seen = window->grab().toImage().pixelColor(6, 300);
        EXPECT_NEAR(seen.red(), c.expected.red(), 16);
        EXPECT_NEAR(seen.green(), c.expected.green(), 16);
        EXPECT_NEAR(seen.blue(), c.expected.blue(), 16);
    }
}

// Without a window manager a window has no title bar to close it by: each one opens over the
// console and closes from inside, by Esc and by its own button.
TEST_F(MainWindowTest, InnerWindowsOpenOverTheConsoleAndCloseFromInside)
{
    start();
    // Parented to the console and shown or hidden by the overlay's clockSettingsWanted signal.
    ClockSettingsWindow clockSettings(station().displayParts().overlay, sim().clock, window.get());
    QObject::connect(&station().displayParts().overlay, &OverlayState::clockSettingsWanted, &clockSettings, &QWidget::setVisible);
    // Moved away from the origin so that the centring check cannot pass by chance.
    window->move(100, 60);
    auto* volumeWindow = find<QWidget>(QStringLiteral("frmDynamicVol"));
    struct Case {
        const char* name;
        QWidget* window;
        std::function<void()> open;
    };
    // Each opener starts from a known state: the clock box is unticked first if needed, so its
    // click always turns the clock on.
    const Case cases[] = {
        {"音量管理", volumeWindow, [&] { find<QPushButton>(QStringLiteral("cmdDynamicVol"))->click(); }},
        {"时间设置", &clockSettings, [&] {
             auto* clockBox = find<QCheckBox>(QStringLiteral("chkTimeShow"));
             if (clockBox->isChecked())
                 clockBox->click();
             clockBox->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool byEscape : {true, false}) {
            // Hidden before each open, so the check sees a real open from hidden.
            if (c.window->isVisible())
                c.window->hide();
            c.open();
            ASSERT_TRUE(c.window->isVisible());
            // The two centres may differ by at most 2 px in Manhattan distance.
            EXPECT_LE((c.window->frameGeometry().center() - window->frameGeometry().center()).manhattanLength(), 2);

            // Esc and the window's own cmdClose button must each close it.
            if (byEscape)
                QTest::keyClick(c.window, Qt::Key_Escape);
            else
                c.window->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
            EXPECT_FALSE(c.window->isVisible()) << (byEscape ? "Esc" : "关闭");
        }
    }
}

TEST_F(MainWindowTest, ClockSettingsCloseWhenTheClockIsSwitchedOff)
{
    start();
    ClockSettingsWindow clockSettings(station().displayParts().overlay, sim().clock, window.get());
    QObject::connect(&station().displayParts().overlay, &OverlayState::clockSettingsWanted, &clockSettings, &QWidget::setVisible);
    auto* clockBox = find<QCheckBox>(QStringLiteral("chkTimeShow"));
    // The first click turns the clock on and opens the settings; the second turns it off and must
    // close them.
    clockBox->click();
    ASSERT_TRUE(clockSettings.isVisible());
    clockBox->click();
    EXPECT_FALSE(clockSettings.isVisible());
}

// The off-peak volume must be valid before the window may go, whichever way it is closed.
TEST_F(MainWindowTest, VolumeWindowStaysOpenWhileItsOffPeakVolumeIsWrong)
{
    start();
    find<QPushButton>(QStringLiteral("cmdDynamicVol"))->click();
    auto* volumeWindow = find<QWidget>(QStringLiteral("frmDynamicVol"));
    auto* idle = volumeWindow->findChild<QLineEdit*>(QStringLiteral("txtIdleVol"));
    // Replacing the field with "0" gives an off-peak volume the window refuses, so Esc must leave
    // it open and show that message last.
    idle->clear();
    QTest::keyClicks(idle, QStringLiteral("0"));

    QTest::keyClick(volumeWindow, Qt::Key_Escape);
    EXPECT_TRUE(volumeWindow->isVisible());
    ASSERT_FALSE(sim().dialogs.shown().isEmpty());
    EXPECT_EQ(sim().dialogs.shown().last().text, QStringLiteral("其它时段音量值输入有误！"));
}

TEST_F(MainWindowTest, AddPeriodIsOfferedOnlyForATimeRangeTheListTakes)
{
    start();
    find<QPushButton>(QStringLiteral("cmdDynamicVol"))->click();
    auto* volumeWindow = find<QWidget>(QStringLiteral("frmDynamicVol"));
    auto* from = volumeWindow->findChild<QTimeEdit*>(QStringLiteral("DTPStartPeak"));
    auto* to = volumeWindow->findChild<QTimeEdit*>(QStringLiteral("DTPEndPeak"));
    auto* add = volumeWindow->findChild<QPushButton*>(QStringLiteral("cmdAddPeak"));
    // From these rows: both times at 00:00 is refused, an end before the start is refused, equal
    // times such as 10:00–10:00 are offered, and 00:00–00:01 is offered.
    const struct {
        QTime from, to;
        bool offered;
    } cases[] = {{QTime(0, 0), QTime(0, 0), false},
                 {QTime(11, 0), QTime(10, 0), false},
                 {QTime(10, 0), QTime(10, 0), true},
                 {QTime(0, 0), QTime(0, 1), true}};
    for (const auto& c : cases) {
        from->setTime(c.from);
        to->setTime(c.to);
        EXPECT_EQ(add->isEnabled(), c.offered) << c.from.toString().toStdString() << "-" << c.to.toString().toStdString();
    }
    // Adding the last row stores "00:00-00:01" and resets both pickers to 00:00. That is the
    // refused pair, so the button disables.
    add->click();
    EXPECT_EQ(station().volume().timeOfDay.periods(), QStringList{QStringLiteral("00:00-00:01")});
    EXPECT_FALSE(add->isEnabled()) << "the pickers are back at 00:00";
}

TEST_F(MainWindowTest, SpeechCommandShowsTheSpeechWindowWhateverTheOption)
{
    start();
    // The 播音 option is off, yet cmdTTS must still show the speech window.
    ASSERT_FALSE(station().options().isOn(QStringLiteral("播音")));
    find<QPushButton>(QStringLiteral("cmdTTS"))->click();
    EXPECT_TRUE(station().windows().isVisible(SpeechScheduler::kWindow));
}

// "帮助" and "展开" once failed in silence where the desktop has no viewer for the file.
TEST_F(MainWindowTest, AFileNothingCanOpenIsNamedToTheOperator)
{
    const struct {
        const char* button;
        QString said;
    } cases[] = {{"cmdHelp", QStringLiteral("没有可以打开帮助说明的程序")},
                 {"cmdOpenTXT", QStringLiteral("没有可以打开消息记录的程序")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        fresh();
        start();
        // From here every system call fails, so each button must raise exactly one dialog that
        // starts with its message and contains a '/'.
        sim().system.succeed = false;
        find<QPushButton>(QString::fromLatin1(c.button))->click();
        ASSERT_EQ(sim().dialogs.shown().size(), 1);
        EXPECT_TRUE(sim().dialogs.shown().first().text.startsWith(c.said));
        EXPECT_TRUE(sim().dialogs.shown().first().text.contains(QLatin1Char('/')));
    }
}

TEST_F(MainWindowTest, ARightClickOnThePlayListKeepsItsItemAndOpensNoMenu)
{
    start();
    // Two items are added and the first is selected. The right click aims at the centre of the
    // second, and the selection must stay on the first.
    station().queue().addItems({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")});
    station().queue().select(0);
    auto* list = find<QListWidget>(QStringLiteral("ListManualPlayFile"));
    window->show();
    const QPoint second = list->visualItemRect(list->item(1)).center();

    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, second);
    EXPECT_EQ(station().queue().current(), 0);
    // The list refuses context menus outright, so no menu opens.
    EXPECT_EQ(list->contextMenuPolicy(), Qt::PreventContextMenu);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(station().queue().current(), 1) << "a left click still picks the item";
}

// The commands 媒体广告, 字幕任务 and 播音任务 show the state of their options, and "列表填色"
// off turns the play list, its name-only twin and the stop-date list white; the options
// 媒体广告 and 屏保模式 explain themselves.
TEST_F(MainWindowTest, CommandsAndListsTakeTheColoursOfTheirOptions)
{
    start();
    window->show();
    // Waiting for exposure makes grab() paint the widgets in their real layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QColor blue(0, 128, 204);
    const auto colourAt = [](QWidget* widget, const QPoint& at) { return widget->grab().toImage().pixelColor(at); };
    const struct {
        const char* option;
        const char* command;
    } commands[] = {{"显示图片", "cmdOpenAdvertising"}, {"滚动文字", "cmdScrollOpen"}, {"播音", "cmdTTS"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        auto* button = find<QPushButton>(QString::fromLatin1(c.command));
        // Sampled 6 px in from the left at mid-height, near the button's edge. The pixel is blue
        // exactly when the option is on.
        const QPoint edge(6, button->height() / 2);
        for (const bool on : {true, false}) {
            station().options().setOn(QString::fromUtf8(c.option), on);
            EXPECT_EQ(colourAt(button, edge) == blue, on) << "option on: " << on;
        }
    }
    for (const char* name : {"ListManualPlayFile", "ListLowPathName", "ListDateNoPlay"}) {
        SCOPED_TRACE(name);
        auto* list = find<QListWidget>(QString::fromLatin1(name));
        QWidget* area = list->viewport();
        // Two pixels in from the bottom-right corner of the viewport, away from the items. It must
        // be blue with ListColor on and white with it off.
        const auto corner = [area] { return QPoint(area->width() - 2, area->height() - 2); };
        for (const bool on : {true, false}) {
            station().options().setOn(QStringLiteral("ListColor"), on);
            list->ensurePolished(); // the name-only list may be hidden
            EXPECT_EQ(colourAt(area, corner()), on ? blue : QColor(Qt::white)) << "列表填色 on: " << on;
        }
    }
    EXPECT_EQ(find<QCheckBox>(QStringLiteral("chkPic"))->toolTip(),
              QStringLiteral("勾选表示：每次运行软件时和定时任务结束时自动播放视频格式及图片自动全屏显示"));
    EXPECT_EQ(find<QCheckBox>(QStringLiteral("chkPingBao"))->toolTip(), QStringLiteral("该功能可在触摸一体查询机上使用"));
}

// Every caption of the option panel has the room its text needs: none is cut to "ǃ置密码"
// or "备份数扌". Run with QT_SCALE_FACTOR set, it checks a scaled screen too.
TEST_F(MainWindowTest, EveryCaptionOfTheOptionPanelFits)
{
    start();
    auto* tabs = find<QTabWidget>(QStringLiteral("TabMain"));
    // Index 1 is the option panel whose captions are checked.
    tabs->setCurrentIndex(1);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QWidget* panel = tabs->currentWidget();
    int checked = 0;
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty() || !button->isVisibleTo(window.get()))
            continue;
        SCOPED_TRACE(button->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool box = qobject_cast<QCheckBox*>(button) != nullptr;
        // For every visible button with text, the text width may not exceed the content rectangle
        // the style gives it, and the whole button must lie inside the console.
        const QRect room = button->style()->subElementRect(box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents,
                                                           &option, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width());
        EXPECT_TRUE(window->rect().contains(QRect(button->mapTo(window.get(), QPoint()), button->size())))
            << "it lies outside the console";
        ++checked;
    }
    // These three buttons must be visible, so that they are among the captions checked.
    for (const char* name : {"cmdPassWord", "cmdFileBak", "cmdFileRestore"})
        EXPECT_TRUE(find<QPushButton>(QString::fromLatin1(name))->isVisibleTo(window.get()));
    // More than 20 captions must be checked, so an empty or hidden panel cannot pass.
    EXPECT_GT(checked, 20);
}

} // namespace
} // namespace tov
