#include "history/history_database.h"
#include "history/history_store.h"
#include "history/ui/play_history_window.h"
#include "station/program_info.h"
#include "tests/probe_console.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/own_x_server.h"

namespace tov::test {
namespace {

struct Layout {
    QPoint historyButton; // on the console
    QPoint name;          // on the history window
    QPoint exportButton;
    QPoint close;
};

Layout probeLayout()
{
    ProbeConsole probe;
    MainWindow& console = probe.console();
    testing::SimStation& sim = probe.sim();
    PlayHistoryWindow window(
        {.databasePath = sim.dir.filePath(HistoryStore::kFileName), .clock = sim.clock, .dialogs = sim.dialogs}, &console);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return {centreOf(console, "cmdPlayHistory"), centreOf(window, "txtHistoryName"),
            centreOf(window, "cmdHistoryExport"), centreOf(window, "cmdClose")};
}

PlayRecord played(const QDateTime& start, const QString& name, const QString& item)
{
    return {.start = start,
            .end = start.addSecs(8),
            .seconds = 8,
            .kind = play_kind::kTaskItem,
            .name = name,
            .item = item,
            .outcome = play_outcome::kPlayed,
            .reason = {}};
}

// The real program on an X server of its own: the console's "播放记录" opens the window on
// today's rows, a name typed there filters them, "导出" writes what is shown as CSV with its
// byte order mark, and "关闭" hides the window while the station runs on.
TEST(PlayHistoryRun, theConsoleOpensTheHistoryWhichFiltersByNameExportsAndCloses)
{
    const Layout layout = probeLayout();
    OwnXServer server;
    ASSERT_TRUE(server.display()) << "no X server of its own";
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QDate today = QDate::currentDate();
    {
        HistoryDatabase db;
        ASSERT_EQ(db.open(data + QLatin1Char('/') + HistoryStore::kFileName), HistoryDatabase::Opened::Ok);
        // Kept with the offset of Beijing, as a station there records them; noon stays on today in
        // the zones of the test machines.
        const QDateTime morning(today, QTime(12, 0, 1), Qt::OffsetFromUTC, 8 * 3600);
        ASSERT_TRUE(db.insert({played(morning, QStringLiteral("morning"), QStringLiteral("/音乐/a,\"b\".mp3")),
                               played(morning.addSecs(10), QStringLiteral("evening"), QStringLiteral("/音乐/c.mp3")),
                               played(morning.addSecs(20), QStringLiteral("morning"), QStringLiteral("/音乐/d.mp3")),
                               played(morning.addDays(-1), QStringLiteral("morning"), QStringLiteral("/音乐/old.mp3"))}));
    }

    QProcess station;
    QProcessEnvironment env = stationEnvironment(server, home);
    env.insert(QStringLiteral("HOME"), home.path()); // where the export is offered
    Display* display = server.display();
    const Window console = launchStation(station, server, env, data);
    ASSERT_NE(console, 0u) << "the console never showed";

    const QPoint consoleAt = screenOrigin(display, console);
    click(display, consoleAt.x() + layout.historyButton.x(), consoleAt.y() + layout.historyButton.y());
    const Window window = waitForWindow(display, QStringLiteral("播放记录"), 10000);
    ASSERT_NE(window, 0u) << "播放记录 did not open the history window";

    const QPoint at = screenOrigin(display, window);
    click(display, at.x() + layout.name.x(), at.y() + layout.name.y());
    QTest::qWait(500); // the field takes the focus before the keys arrive
    for (const KeySym key : {XK_m, XK_o, XK_r, XK_n})
        pressKey(display, key);
    QTest::qWait(500);
    click(display, at.x() + layout.exportButton.x(), at.y() + layout.exportButton.y());
    const Window chooser = waitForWindow(display, QStringLiteral("导出播放记录"), 10000);
    ASSERT_NE(chooser, 0u) << "导出 offered no file";
    QTest::qWait(500);
    pressKey(display, XK_Return); // the offered name

    const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
    QFile exported(home.filePath(QStringLiteral("播放记录_%1_%1.csv").arg(day)));
    ASSERT_TRUE(waitUntil([&] { return exported.exists(); }, 10000)) << "nothing exported to " << exported.fileName().toStdString();
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray on = today.toString(QStringLiteral("yyyy-MM-dd ")).toUtf8();
    EXPECT_EQ(exported.readAll(),
              QByteArray("\xEF\xBB\xBF") + "开始,结束,UTC偏移,秒数,类别,名称,文件或文字,结果,原因,增益dB\r\n" + on + "12:00:01,"
                  + on + "12:00:09,+08:00,8,影音任务,morning,\"/音乐/a,\"\"b\"\".mp3\",播完,,\r\n" + on + "12:00:21," + on
                  + "12:00:29,+08:00,8,影音任务,morning,/音乐/d.mp3,播完,,\r\n");

    click(display, at.x() + layout.close.x(), at.y() + layout.close.y());
    EXPECT_TRUE(waitUntil([&] { return !viewable(display, window); }, 5000)) << "关闭 left the window on screen";
    EXPECT_EQ(station.state(), QProcess::Running);
    station.kill();
    station.waitForFinished();
}

} // namespace
} // namespace tov::test
