/*
 * Checks the speech editors in the real program on an X server of its own, driving them with X
 * mouse clicks and key presses. Widget positions are found first in-process: the same windows are
 * built over a simulated station, shown, and the centres of the needed widgets are taken relative
 * to each window. The test then launches the station program, adds each window's screen origin to
 * those offsets, clicks and types, and polls the data folder until the task and the script appear
 * on disk.
 */
#include "app/station.h"
#include "app/ui/main_window.h"
#include "speech/ui/script_editor_window.h"
#include "speech/ui/speech_task_editor_window.h"
#include "speech/ui/speech_window.h"
#include "station/program_info.h"
#include "tests/sim_station.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/own_x_server.h"

namespace tov::test {
namespace {

// Centres of widgets, each relative to the top-left of the window named in the comments; a
// window's screen origin must be added before clicking.
struct Layout {
    QPoint speechButton; // on the console
    QPoint newTask;      // on the speech window
    QPoint scriptsTab;
    QPoint newScript;
    QPoint taskName; // on the task editor
    QPoint taskContent;
    QPoint taskSave;
    QPoint scriptTitle; // on the script editor
    QPoint scriptText;
    QPoint scriptSave;
};

// The same windows built here, on the same fonts, lay out as in the real program.
Layout probeLayout()
{
    testing::SimStation sim(QDateTime(QDate(2026, 12, 14), QTime(9, 0)), false);
    // The station is replaced by one built directly on the simulated folder; the console and
    // speech window are built over this one.
    sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), false);
    MainWindow console(*sim.station);
    SpeechWindow speech({sim.station->speech(), sim.station->status(), sim.station->windows(), sim.clock, sim.dialogs,
                         {}});
    // Both windows are shown and exposed before any centre is taken, so their layouts have run.
    for (QWidget* w : {static_cast<QWidget*>(&console), static_cast<QWidget*>(&speech)}) {
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    Layout layout;
    layout.speechButton = centreOf(console, "cmdTTS");
    layout.newTask = centreOf(speech, "cmdTTS_New");
    auto* tabs = speech.findChild<QTabBar*>();
    // Centre of the second tab, mapped into speech window coordinates; with no tab bar the point
    // stays (0,0).
    layout.scriptsTab = tabs ? tabs->mapTo(&speech, tabs->tabRect(1).center()) : QPoint();
    // The scripts tab must be current for cmdP_New to be laid out, so it is switched before that
    // centre is taken.
    speech.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    layout.newScript = centreOf(speech, "cmdP_New");

    SpeechParts& parts = sim.station->speech();
    // Each editor is opened the way the speech window would open it, measured, then closed again.
    auto* task = SpeechTaskEditorWindow::openNew({parts.taskEditor, parts.output, parts.fields, sim.dialogs, {}, {}}, &speech);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(task));
    layout.taskName = centreOf(*task, "txtTTS_Name");
    layout.taskContent = centreOf(*task, "txtTTS_Content");
    layout.taskSave = centreOf(*task, "cmdSave");
    task->close();
    auto* script = ScriptEditorWindow::open({parts.scripts, sim.dialogs, parts.fields, {}, {}},
                                            ScriptEditor::Mode::Add, Script(), &speech);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(script));
    layout.scriptTitle = centreOf(*script, "txtTitle");
    layout.scriptText = centreOf(*script, "txtContent");
    layout.scriptSave = centreOf(*script, "cmdSave");
    script->close();
    return layout;
}

// Sends one key press per character, with 20 ms between them. A space needs its keysym by name;
// any other character is looked up with itself as the keysym name, which suits the lowercase
// letters used here.
void typeText(Display* display, const char* text)
{
    for (const char* c = text; *c; ++c) {
        pressKey(display, *c == ' ' ? XK_space : XStringToKeysym(std::string(1, *c).c_str()));
        QTest::qWait(20);
    }
}

// An unreadable or missing file gives an empty array, so polling callers just retry until the file
// is written.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real program on an X server of its own: "播音任务" on the console shows the speech
// window; its task tab's "新建" opens "新建播音任务", where a name and a text typed and "保存"
// store the task in 【TTS】.ini and close the editor; the scripts tab's "新建" opens "增加文稿",
// whose "保存" stores the script and its text file and closes the editor.
TEST(SpeechEditorsRun, aTaskAndAScriptWrittenInTheirEditorsAreStored)
{
    // The layout is probed before the X server starts, inside this test process.
    const Layout layout = probeLayout();
    OwnXServer server;
    ASSERT_TRUE(server.display()) << "no X server of its own";
    QTemporaryDir home;
    const QDir data(home.filePath(QStringLiteral("data")));
    ASSERT_TRUE(QDir().mkpath(data.path()));
    QProcess station;
    Display* display = server.display();
    const Window console = launchStation(station, server, stationEnvironment(server, home), data.path());
    ASSERT_NE(console, 0u) << "the console never showed";
    // Probe offsets are relative to each window, so every click adds that window's screen
    // position.
    const QPoint consoleAt = screenOrigin(display, console);
    click(display, consoleAt.x() + layout.speechButton.x(), consoleAt.y() + layout.speechButton.y());
    const Window speech = waitForWindow(display, QStringLiteral("播音任务"), 10000);
    ASSERT_NE(speech, 0u) << "播音任务 did not show the speech window";
    const QPoint speechAt = screenOrigin(display, speech);
    // The 300 ms pause after each click lets the program react before the next event.
    const auto clickOn = [&](QPoint origin, QPoint at) {
        click(display, origin.x() + at.x(), origin.y() + at.y());
        QTest::qWait(300);
    };

    clickOn(speechAt, layout.newTask);
    const Window taskEditor = waitForWindow(display, QStringLiteral("新建播音任务"), 10000);
    ASSERT_NE(taskEditor, 0u) << "新建 did not open the task editor";
    const QPoint taskAt = screenOrigin(display, taskEditor);
    clickOn(taskAt, layout.taskName);
    typeText(display, "ding");
    clickOn(taskAt, layout.taskContent);
    typeText(display, "good morning");
    clickOn(taskAt, layout.taskSave);
    const QString table = data.filePath(QStringLiteral("【TTS】.ini"));
    // The table is polled because the save happens in another process.
    EXPECT_TRUE(waitUntil([&] { return contents(table).contains("TTS_Name=ding"); }, 10000)) << "保存 stored no task";
    // The task's text is kept in a file named after the task, "ding.ini", with a CRLF line ending.
    EXPECT_EQ(contents(data.filePath(QStringLiteral("ding.ini"))), "good morning\r\n");
    EXPECT_TRUE(waitUntil([&] { return !viewable(display, taskEditor); }, 5000)) << "保存 left the editor open";

    clickOn(speechAt, layout.scriptsTab);
    clickOn(speechAt, layout.newScript);
    const Window scriptEditor = waitForWindow(display, QStringLiteral("增加文稿"), 10000);
    ASSERT_NE(scriptEditor, 0u) << "新建 did not open the script editor";
    const QPoint scriptAt = screenOrigin(display, scriptEditor);
    clickOn(scriptAt, layout.scriptTitle);
    typeText(display, "memo");
    clickOn(scriptAt, layout.scriptText);
    typeText(display, "closing soon");
    clickOn(scriptAt, layout.scriptSave);
    EXPECT_TRUE(waitUntil([&] { return contents(data.filePath(QStringLiteral("memo.txt"))) == "closing soon\r\n"; },
                          10000))
        << "保存 wrote no text file";
    // A script store written from scratch holds exactly one section, with the typed title and
    // index 1, in CRLF lines.
    EXPECT_EQ(contents(data.filePath(QStringLiteral("【PRESENTATION】.ini"))),
              QByteArray("[Presentation1]\r\nPresentationName=memo\r\nPresentationIndex=1\r\n"));
    EXPECT_TRUE(waitUntil([&] { return !viewable(display, scriptEditor); }, 5000)) << "保存 left the editor open";

    // The program must still be running after both saves; it is then killed, since it has no other
    // way to stop here.
    EXPECT_EQ(station.state(), QProcess::Running);
    station.kill();
    station.waitForFinished();
}

} // namespace
} // namespace tov::test
