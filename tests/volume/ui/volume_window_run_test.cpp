/*
 * Runs the built program on a private X server and drives it with synthetic clicks and key
 * presses. probeLayout first builds the same windows in-process on a simulated station. It
 * measures where the volume button, the off-peak field and the close button sit inside their
 * windows. The test adds those offsets to the real windows' screen origins, then reads the result
 * back from the control file in the program's data folder.
 */
#include "app/station.h"
#include "app/ui/main_window.h"
#include "station/program_info.h"
#include "store/ini_file.h"
#include "tests/sim_station.h"
#include "volume/ui/volume_windows.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/own_x_server.h"

namespace tov::test {
namespace {

struct Layout {
    QPoint volumeButton; // on the console
    QPoint idleVolume;   // on the volume window
    QPoint close;
};

Layout probeLayout()
{
    testing::SimStation sim(QDateTime(QDate(2026, 12, 14), QTime(9, 0)), false);
    sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), false);
    MainWindow console(*sim.station);
    VolumeWindows volume({.volume = sim.station->volume(), .options = sim.station->options(), .console = &console});
    // Each window is shown and exposed before measuring, since widget positions settle only once a
    // window is shown.
    for (QWidget* w : {static_cast<QWidget*>(&console), static_cast<QWidget*>(&volume.timeOfDay)}) {
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    return {centreOf(console, "cmdDynamicVol"), centreOf(volume.timeOfDay, "txtIdleVol"),
            centreOf(volume.timeOfDay, "cmdClose")};
}

// The real program on an X server of its own: the console's "音量管理" opens the volume
// window, an off-peak volume typed there is stored when "关闭" closes it.
TEST(VolumeRun, theConsoleOpensTheVolumeWindowWhichStoresTheOffPeakVolumeOnClose)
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
    // The offsets are window-relative, so adding the console's screen origin turns them into
    // screen coordinates.
    click(display, consoleAt.x() + layout.volumeButton.x(), consoleAt.y() + layout.volumeButton.y());
    const Window window = waitForWindow(display, QStringLiteral("音量管理"), 10000);
    ASSERT_NE(window, 0u) << "音量管理 did not open the volume window";

    const QPoint at = screenOrigin(display, window);
    click(display, at.x() + layout.idleVolume.x(), at.y() + layout.idleVolume.y());
    QTest::qWait(500); // the field takes the focus before the keys arrive
    // End and then three Backspaces empty a field of up to three digits before 3 and 5 type 35.
    for (const KeySym key : {XK_End, XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_3, XK_5})
        pressKey(display, key);
    click(display, at.x() + layout.close.x(), at.y() + layout.close.y());
    EXPECT_TRUE(waitUntil([&] { return !viewable(display, window); }, 5000)) << "关闭 left the window on screen";

    IniFile control;
    control.setPath(data + QStringLiteral("/【CONTROL】.ini"));
    EXPECT_EQ(control.readString(QStringLiteral("DynamicVol_Set"), QStringLiteral("IdleVol")), QStringLiteral("35"));
    // Closing the volume window must not end the program.
    EXPECT_EQ(station.state(), QProcess::Running);
    station.kill();
    station.waitForFinished();
}

} // namespace
} // namespace tov::test
