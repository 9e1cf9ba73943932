/*
 * Tests of Station start-up, driven through SimStation: a simulated clock moved with advanceBy,
 * fake system services that record their calls, dialogs that replay queued answers, and a trace of
 * timed events. A station is either built by hand before start(), so a test can hook into it
 * first, or built and started by sim.start(). The tests cover the splash timing, the main part
 * loading at 5 s and hiding only when there is a notification area, restoring the tone file, a
 * second copy's exit, the auto-start entries, the exit question, the dialog-open flag during
 * nested boxes, and the log pop-up option.
 */
#include "tests/sim_station.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>

#include <functional>
#include <optional>

using namespace tov;
using tov::testing::SimStation;
using tov::platform::SystemServices;

namespace {

// The station is built by hand, so the messageChanged hook is in place before start() sends the
// first message.
TEST(Startup, splashCountsDotsAndHides45SecondsAfterTheRulesShowIt)
{
    SimStation sim;
    sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), true);
    Splash& splash = sim.station->splash();
    QStringList messages;
    QObject::connect(&splash, &Splash::messageChanged, [&](const QString& m) { messages << m; });
    sim.station->start();
    EXPECT_TRUE(sim.station->windows().isVisible(WindowStates::kSplash));

    sim.clock.advanceBy(2500); // five ticks: the fourth leaves the message as it was
    const QString loading = QStringLiteral("正在加载数据，请稍后");
    // The dots cycle from one to three and then back to one, and a tick that changes nothing sends
    // no message.
    EXPECT_EQ(messages, (QStringList{loading + ".", loading + "..", loading + "...", loading + "."}));

    // At 5 s the working day's rules show it again, while the advertising delay runs.
    sim.clock.advanceBy(5500 - 2500);
    EXPECT_EQ(messages.last(), QStringLiteral("正在延时启动中,请稍后."));
    // The splash is shown again at 5.5 s and must stay until 1 ms before 50 s, then go at exactly
    // 50 s: 5 s plus 45 s.
    sim.clock.advanceBy(50000 - 5500 - 1);
    EXPECT_TRUE(sim.station->windows().isVisible(WindowStates::kSplash));
    sim.clock.advanceBy(1);
    EXPECT_FALSE(sim.station->windows().isVisible(WindowStates::kSplash));
}

TEST(Startup, mainPartLoadsAfterFiveSecondsAndHidesOnlyWithANotificationArea)
{
    // Each pass uses its own SimStation, started at 08:00:00, with and without a notification
    // area.
    for (bool tray : {true, false}) {
        SimStation sim(QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0)), tray);
        sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), tray);
        QSignalSpy loaded(sim.station.get(), &Station::mainLoaded);
        sim.station->start();
        // Nothing loads at 4999 ms. The mainLoaded signal fires at exactly 5000 ms.
        sim.clock.advanceBy(4999);
        EXPECT_EQ(loaded.count(), 0);
        sim.clock.advanceBy(1);
        EXPECT_EQ(loaded.count(), 1);
        EXPECT_EQ(sim.station->windows().isVisible(WindowStates::kMain), !tray) << "tray " << tray;
        QList<SimStation::Event> mainWindow;
        for (const SimStation::Event& e : sim.eventsOf(QStringLiteral("window")))
            if (e.fields.value("name").toString() == WindowStates::kMain)
                mainWindow.append(e);
        // A single window event for the main window, stamped 08:00:05, shows it was set only once,
        // when the main part loaded.
        ASSERT_EQ(mainWindow.size(), 1);
        EXPECT_EQ(mainWindow.first().t, QDateTime(QDate(2026, 12, 14), QTime(8, 0, 5)));
    }
}

TEST(Startup, toneIsRestoredWhenMissingAndNeverOverwritten)
{
    SimStation sim;
    sim.start();
    QFile tone(sim.file(QStringLiteral("TONE.wav")));
    ASSERT_TRUE(tone.open(QIODevice::ReadOnly));
    const QByteArray wav = tone.readAll();
    // A WAV file starts with "RIFF" and holds "WAVE" at byte offset 8. Together these show the
    // restored file is a real WAV.
    EXPECT_TRUE(wav.startsWith("RIFF"));
    EXPECT_EQ(wav.mid(8, 4), QByteArray("WAVE"));
    EXPECT_GT(wav.size(), 22050); // about a second of sound, not an empty shell
    tone.close();

    // This second station already has a tone file before start(), and that file must come out
    // untouched.
    SimStation own;
    {
        QFile mine(own.file(QStringLiteral("TONE.wav")));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("operator's own tone");
    }
    own.start();
    QFile kept(own.file(QStringLiteral("TONE.wav")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("operator's own tone"));
}

TEST(Startup, aSecondCopyLeavesWithoutTouchingAnything)
{
    SimStation sim;
    // An old auto-start entry is planted as well. A second copy must not ask about it or change
    // it.
    sim.system.otherCopy = true;
    sim.system.autoStart[SystemServices::kOldAutoStartEntry] = QStringLiteral("C:/old/Tovplayer.exe");
    sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), true);
    QSignalSpy quit(sim.station.get(), &Station::quitRequested);
    // The message waits for the operator: the first copy must have been asked to come
    // forward before it shows.
    QStringList callsWhenTheMessageShowed;
    // The station is the context object, so the connection goes away with it. Each recorded
    // "message" event takes a snapshot of the system calls made so far.
    QObject::connect(&sim.trace, &platform::Trace::recorded, sim.station.get(),
                     [&](const QDateTime&, const QString& kind, const QJsonObject&) {
                         if (kind == QLatin1String("message"))
                             callsWhenTheMessageShowed = sim.system.calls;
                     });
    sim.station->start();
    sim.clock.advanceBy(5000);

    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(sim.dialogs.messageTexts(), QStringList{QStringLiteral("程序已经运行！")});
    // activateRunningCopy() is the only system call, and it comes before the message shows. The
    // data folder stays without any files.
    EXPECT_EQ(sim.system.calls, QStringList{QStringLiteral("activateRunningCopy()")});
    EXPECT_EQ(callsWhenTheMessageShowed, QStringList{QStringLiteral("activateRunningCopy()")});
    EXPECT_TRUE(QDir(sim.dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(Startup, theFirstCopyComesToTheFrontWhenASecondKnocks)
{
    SimStation sim;
    Station& station = sim.start();
    ASSERT_FALSE(station.windows().isVisible(WindowStates::kMain));
    // knock() plays the part of a second copy asking the first copy to come forward. It must make
    // the hidden main window visible.
    sim.system.knock();
    EXPECT_TRUE(station.windows().isVisible(WindowStates::kMain));
}

TEST(Startup, oldAutoStartEntryIsReplacedOnlyOnYes)
{
    for (bool yes : {true, false}) {
        SimStation sim;
        sim.system.autoStart[SystemServices::kOldAutoStartEntry] = QStringLiteral("/old/tovplayer");
        // The answer is queued before start(), because the old-entry question is asked during
        // start-up.
        sim.dialogs.queueAnswer(yes);
        Station& station = sim.start();

        ASSERT_EQ(sim.dialogs.shown().size(), 1);
        EXPECT_EQ(sim.dialogs.shown()[0].title, QStringLiteral("自动启动路径提示"));
        EXPECT_EQ(sim.dialogs.shown()[0].text, QStringLiteral("发现旧自动启动路径，是否更新为") + sim.system.program);
        // Yes removes the old entry and writes the new one, logs the change and turns auto-start
        // on. No leaves the old entry in place and writes nothing new.
        EXPECT_EQ(sim.system.autoStart.contains(SystemServices::kOldAutoStartEntry), !yes);
        EXPECT_EQ(sim.system.autoStart.value(SystemServices::kAutoStartEntry), yes ? sim.system.program : QString());
        EXPECT_EQ(station.log().text().contains(QStringLiteral("]自动启动路径已更新")), yes);
        EXPECT_EQ(station.autoStart().isOn(), yes);
    }
}

TEST(Startup, autoStartOfAnotherPathIsNotedInTheLog)
{
    // A stored path that differs from the program's only by surrounding spaces is not noted, so
    // the comparison ignores that whitespace. An empty path stands for no entry at all.
    struct Case {
        QString stored;
        bool noted;
    } cases[] = {{QString(), false},
                 {QStringLiteral("/opt/tovaro/tovplayer"), false},
                 {QStringLiteral("  /opt/tovaro/tovplayer "), false},
                 {QStringLiteral("/media/usb/tovplayer"), true}};
    for (const Case& c : cases) {
        SimStation sim;
        if (!c.stored.isEmpty())
            sim.system.autoStart[SystemServices::kAutoStartEntry] = c.stored;
        Station& station = sim.start();
        EXPECT_EQ(station.log().text().contains(QStringLiteral("为原启动路径，可在选项设置中更改")), c.noted)
            << c.stored.toStdString();
    }
}

// Turning the box on writes the program's path under the auto-start entry, and turning it off
// makes isOn report false.
TEST(Startup, autoStartBoxWritesAndRemovesTheEntry)
{
    SimStation sim;
    Station& station = sim.start();
    station.autoStart().setOn(true);
    EXPECT_EQ(sim.system.autoStart.value(SystemServices::kAutoStartEntry), sim.system.program);
    station.autoStart().setOn(false);
    EXPECT_FALSE(station.autoStart().isOn());
}

TEST(Startup, exitNeedsYes)
{
    for (bool yes : {false, true}) {
        SimStation sim;
        Station& station = sim.start();
        QSignalSpy quit(&station, &Station::quitRequested);
        // The answer is queued before requestExit, which shows the question. Only yes emits
        // quitRequested, and either answer clears the dialog-open flag.
        sim.dialogs.queueAnswer(yes);
        station.requestExit();
        ASSERT_EQ(sim.dialogs.shown().size(), 1);
        EXPECT_EQ(sim.dialogs.shown()[0].title, QStringLiteral("退出提示"));
        EXPECT_EQ(sim.dialogs.shown()[0].text, QStringLiteral("确定退出软件吗"));
        EXPECT_EQ(quit.count(), yes ? 1 : 0);
        EXPECT_TRUE(station.windows().isVisible(WindowStates::kMain)) << "the question is asked over the main window";
        EXPECT_FALSE(station.dialogOpen());
    }
}

// A box can open while another waits for its answer (the timers keep running): the flag stays
// set until the outer box has closed, so the notification icon opens nothing over it.
TEST(Startup, aBoxOpenedWhileAnotherWaitsLeavesTheDialogFlagSetUntilTheOuterOneCloses)
{
    // Each entry opens a different kind of inner box. The second one saves a switch interval of
    // "3", which brings up the advertising window's message.
    const struct {
        const char* what;
        std::function<void(Station&)> open;
    } inner[] = {
        {"a question", [](Station& s) { s.ask(QStringLiteral("提示"), QStringLiteral("继续吗")); }},
        {"the advertising window's message",
         [](Station& s) {
             s.advertising().store.setSwitchSeconds(QStringLiteral("3"));
             s.advertising().store.save();
         }},
        {"the advertising files chooser", [](Station& s) { s.advertising().store.chooseMusic(); }},
        {"the advertising file chooser", [](Station& s) { s.advertising().store.chooseInsertVideo(); }},
    };
    for (const auto& c : inner) {
        SCOPED_TRACE(c.what);
        SimStation sim;
        Station& station = sim.start();
        bool heldInside = false;
        std::optional<TrayAction> click;
        // The callback runs while the exit question below is still waiting. Inside it, the inner
        // box opens, the flag is read, and a right click on the icon is tried.
        sim.dialogs.duringNextQuestion([&] {
            c.open(station);
            heldInside = station.dialogOpen();
            click = station.trayClicked(TrayButton::Right);
        });
        // This opens the outer box, the exit question, and so sets off the callback above. The
        // queue holds no answer for it.
        station.requestExit();
        EXPECT_TRUE(heldInside);
        // The icon click must do nothing while a box is open, and the flag must be clear again
        // once the outer box has closed.
        EXPECT_EQ(click, TrayAction::None);
        EXPECT_FALSE(station.dialogOpen());
    }
}

TEST(Startup, logPopUpFollowsItsOption)
{
    SimStation sim;
    // LogTips=1 under 复选控制 turns the option on before start-up. Each appended line then asks for
    // the log panel.
    sim.writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("复选控制"), QStringLiteral("LogTips"), QStringLiteral("1"));
    Station& station = sim.start();
    QSignalSpy panel(&station.log(), &MessageLog::panelRequested);
    station.log().append(QStringLiteral("x"));
    EXPECT_EQ(panel.count(), 1);
    // Once the option is off, appending another line asks for the panel no more, so the count
    // stays at one.
    station.options().setOn(QStringLiteral("LogTips"), false);
    station.log().append(QStringLiteral("y"));
    EXPECT_EQ(panel.count(), 1);
}

} // namespace
