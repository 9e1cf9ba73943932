/*
 * Drives the real station as its own process on a private X server, clicking where an in-process
 * copy of the same windows placed their widgets. probeLayout runs first: it measures the centres
 * of the console's subtitle button and of the subtitle window's text box, 新建 button and hide
 * image. The test then seeds a data folder with GB18030 tables, launches the program with tracing
 * on, and replays clicks and key presses at those offsets from each window's screen origin. It
 * polls the scroll table and the window's visibility, and finally kills the process to search its
 * trace.
 */
#include "app/station.h"
#include "app/ui/main_window.h"
#include "station/program_info.h"
#include "store/ini_file.h"
#include "subtitle/ui/subtitle_window.h"
#include "tests/sim_station.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "tests/own_x_server.h"

namespace tov::test {
namespace {

// Each point is an offset from its window's origin, not a screen position, so the clicks still
// land wherever the launched windows appear.
struct Layout {
    QPoint subtitleButton; // on the console
    QPoint content;        // on the subtitle window
    QPoint create;
    QPoint hide;
};

// Both windows are shown and awaited before measuring, because a widget's centre is only settled
// once its window is exposed.
Layout probeLayout()
{
    testing::SimStation sim(QDateTime(QDate(2026, 12, 14), QTime(9, 0)), false);
    // The simulation's station is replaced by one reading the simulation's own folder, so both
    // windows are built over it.
    sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), false);
    MainWindow console(*sim.station);
    SubtitleWindow subtitles({sim.station->subtitles(), sim.station->options(), sim.station->windows(), sim.clock,
                              sim.dialogs});
    for (QWidget* w : {static_cast<QWidget*>(&console), static_cast<QWidget*>(&subtitles)}) {
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    return {centreOf(console, "cmdScrollOpen"), centreOf(subtitles, "txtFont"),
            centreOf(subtitles, "cmdNew"), centreOf(subtitles, "imgHide")};
}

// The bytes go out unconverted, so the file holds exactly the GB18030 encoding; a failed open ends
// this function and the test records the failure.
void write(const QString& path, const QByteArray& gb18030)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gb18030);
}

// Encodes the text as GB18030; the check at 91 reads 欢迎光临 back through IniFile, so the tables must
// be written in the encoding IniFile reads.
QByteArray gb(const QString& text) { return QStringEncoder("GB18030").encode(text); }

// The real program on an X server of its own, its console shown, subtitles on in list loop:
// the console's "字幕任务" opens the subtitle window, a subtitle typed there and made with
// "新建" is stored, and the window hides again; meanwhile the stored subtitle runs.
TEST(SubtitleRun, theConsoleOpensTheSubtitleWindowWhichCreatesASubtitle)
{
    const Layout layout = probeLayout();
    OwnXServer server;
    ASSERT_TRUE(server.display()) << "no X server of its own";
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // The control table turns 滚动文字 on and fills ZM_SET; the scroll table starts with one section,
    // so a new subtitle must land in Scroll2.
    write(data + QStringLiteral("/【CONTROL】.ini"),
          gb(QStringLiteral("[复选控制]\r\n滚动文字=1\r\n[ZM_SET]\r\nManner=1\r\nMOVE=5\r\nJUMP=50\r\n")));
    write(data + QStringLiteral("/【SCROLL】.ini"), gb(QStringLiteral("[Scroll1]\r\ncontent=欢迎光临\r\n")));

    QProcess station;
    Display* display = server.display();
    // --trace makes the program write trace events to standard output, which is read only after
    // the process is killed.
    const Window console = launchStation(station, server, stationEnvironment(server, home), data, {QStringLiteral("--trace")});
    ASSERT_NE(console, 0u) << "the console never showed";

    const QPoint consoleAt = screenOrigin(display, console);
    // Screen point = window origin + probed offset, e.g. origin (100, 50) and offset (40, 12) give
    // a click at (140, 62).
    click(display, consoleAt.x() + layout.subtitleButton.x(), consoleAt.y() + layout.subtitleButton.y());
    const Window window = waitForWindow(display, QStringLiteral("字幕任务"), 10000);
    ASSERT_NE(window, 0u) << "字幕任务 did not open the subtitle window";

    const QPoint at = screenOrigin(display, window);
    click(display, at.x() + layout.content.x(), at.y() + layout.content.y());
    QTest::qWait(500); // the box takes the focus before the keys arrive
    // Types "open" one key at a time; the same text is expected as Scroll2's content below.
    for (const KeySym key : {XK_o, XK_p, XK_e, XK_n})
        pressKey(display, key);
    click(display, at.x() + layout.create.x(), at.y() + layout.create.y());
    IniFile table;
    table.setPath(data + QStringLiteral("/【SCROLL】.ini"));
    QDeadlineTimer stored(10000);
    // The table is written by the other process, so the file is re-read every 200 ms for up to 10
    // s until Scroll2 has content.
    while (!stored.hasExpired() && table.readString(QStringLiteral("Scroll2"), QStringLiteral("content")).isEmpty())
        QTest::qWait(200);
    // Scroll1 must survive the create: the new subtitle is added beside it, not written over it.
    EXPECT_EQ(table.readString(QStringLiteral("Scroll1"), QStringLiteral("content")), QStringLiteral("欢迎光临"));
    EXPECT_EQ(table.readString(QStringLiteral("Scroll2"), QStringLiteral("content")), QStringLiteral("open"));

    click(display, at.x() + layout.hide.x(), at.y() + layout.hide.y());
    QDeadlineTimer hidden(5000);
    // Hiding also happens in the other process, so visibility is polled for up to 5 s before the
    // final check.
    while (!hidden.hasExpired() && viewable(display, window))
        QTest::qWait(200);
    EXPECT_FALSE(viewable(display, window)) << "隐藏 left the window on screen";
    // Hiding the subtitle window must leave the program running.
    EXPECT_EQ(station.state(), QProcess::Running);

    // The process is killed and awaited before its output is read, so all of its standard output
    // can be read.
    station.kill();
    station.waitForFinished();
    const QString trace = QString::fromUtf8(station.readAllStandardOutput());
    EXPECT_TRUE(trace.contains(QStringLiteral("\"kind\":\"subtitle\"")) && trace.contains(QStringLiteral("欢迎光临")))
        << "the stored subtitle never showed";
    EXPECT_TRUE(trace.contains(QStringLiteral("\"name\":\"frmMoveFont\""))) << qPrintable(trace.left(2000));
}

} // namespace
} // namespace tov::test
