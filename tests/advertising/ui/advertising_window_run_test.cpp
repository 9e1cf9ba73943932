#include "advertising/advertising_file.h"
#include "advertising/ui/advertising_window.h"
#include "app/station.h"
#include "app/ui/main_window.h"
#include "station/program_info.h"
#include "tests/sim_station.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/own_x_server.h"

namespace tov::test {
namespace {

struct Layout {
    QPoint advertisingButton; // on the console
    QPoint pictureList;       // on the advertising window
    QPoint save;
};

// The same windows built here, on the same fonts, lay out as in the real program.
Layout probeLayout()
{
    testing::SimStation sim(QDateTime(QDate(2026, 12, 14), QTime(9, 0)), false);
    sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), false);
    MainWindow console(*sim.station);
    AdvertisingWindow advertising(sim.station->advertising(), sim.station->windows());
    for (QWidget* w : {static_cast<QWidget*>(&console), static_cast<QWidget*>(&advertising)}) {
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    return {centreOf(console, "cmdOpenAdvertising"), centreOf(advertising, "ListPic"),
            centreOf(advertising, "cmdSave")};
}

// The real program on an X server of its own: "媒体广告" on the console opens the advertising
// window over it, "保存" writes 【IMAGE】.ini and hides the window, and Esc hides it as well.
TEST(AdvertisingRun, theConsoleOpensTheAdvertisingWindowWhichSavesAndCloses)
{
    const Layout layout = probeLayout();
    OwnXServer server;
    ASSERT_TRUE(server.display()) << "no X server of its own";
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    QProcess station;
    Display* display = server.display();
    const Window console = launchStation(station, server, stationEnvironment(server, home), data);
    ASSERT_NE(console, 0u) << "the console never showed";
    const QPoint consoleAt = screenOrigin(display, console);
    const auto openFromConsole = [&] {
        click(display, consoleAt.x() + layout.advertisingButton.x(), consoleAt.y() + layout.advertisingButton.y());
        return waitForWindow(display, QStringLiteral("媒体广告"), 10000);
    };

    Window window = openFromConsole();
    ASSERT_NE(window, 0u) << "媒体广告 did not open the advertising window";
    QPoint at = screenOrigin(display, window);
    click(display, at.x() + layout.save.x(), at.y() + layout.save.y());
    const QString file = data + QLatin1Char('/') + advertising_file::kFileName;
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(file); }, 10000)) << "保存 wrote nothing";
    EXPECT_TRUE(waitUntil([&] { return !viewable(display, window); }, 5000)) << "保存 left the window open";

    window = openFromConsole();
    ASSERT_NE(window, 0u) << "the window did not open a second time";
    at = screenOrigin(display, window);
    click(display, at.x() + layout.pictureList.x(), at.y() + layout.pictureList.y()); // takes the keyboard
    QTest::qWait(500);
    pressKey(display, XK_Escape);
    EXPECT_TRUE(waitUntil([&] { return !viewable(display, window); }, 5000)) << "Esc left the window open";
    EXPECT_EQ(station.state(), QProcess::Running);
    station.kill();
    station.waitForFinished();
}

} // namespace
} // namespace tov::test
