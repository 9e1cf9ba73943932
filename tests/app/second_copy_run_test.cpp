#include "app/station.h"
#include "station/program_info.h"
#include "tests/sim_station.h"
#include "utility/password_hash.h"
#include "utility/ui/password_window.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/own_x_server.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

const QString kPasswordTitle = u"管理员密码"_s;

// The password window's entry, from its top-left corner: the same window built here lays out
// as in the real program.
QPoint probePasswordEntry()
{
    testing::SimStation sim;
    Station& station = sim.start();
    PasswordWindow window(station.utility().password, station.windows(), nullptr);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return centreOf(window, "txtPassWord4");
}

// The real program with a password, hidden in the notification area of an X server of its
// own. A second copy on the same folder must not open the console: the first copy asks for
// the password as its notification icon would. The second copy's "程序已经运行！" opens above
// every window and, left unanswered, ends by itself.
TEST(SecondCopyRun, aSecondCopyBringsAHiddenStationForwardOnlyThroughThePassword)
{
    const QPoint entry = probePasswordEntry();
    OwnXServer server;
    Display* display = server.display();
    ASSERT_TRUE(display) << "no X server of its own";
    QTemporaryDir home;
    QProcessEnvironment env = stationEnvironment(server, home);
    QProcess tray;
    tray.setProcessEnvironment(env);
    tray.start(u"trayer"_s, {u"--expand"_s, u"true"_s, u"--widthtype"_s, u"request"_s});
    if (!tray.waitForStarted())
        GTEST_SKIP() << "no trayer for a notification area";
    ASSERT_TRUE(waitForWindow(display, u"panel"_s, 10000)) << "trayer showed no panel";

    const QString data = home.filePath(u"data"_s);
    ASSERT_TRUE(QDir().mkpath(data));
    {
        QFile control(data + u"/【CONTROL】.ini"_s);
        ASSERT_TRUE(control.open(QIODevice::WriteOnly));
        control.write("[Password]\r\nPasswordHash=" + hashPassword(u"8866"_s).toLatin1() + "\r\n");
    }
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(TOVPLAYER_EXE), {u"--data-dir"_s, data});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(data + u"/【PLAYLOG】.txt"_s); }, 30000)) << "never loaded";
    QTest::qWait(1500);
    ASSERT_EQ(findWindow(display, DefaultRootWindow(display), kProductName), 0u)
        << "the console is in sight: no notification area was found";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(TOVPLAYER_EXE), {u"--data-dir"_s, data});
    ASSERT_TRUE(second.waitForStarted());
    const Window box = waitForWindow(display, kProductName, 20000);
    ASSERT_NE(box, 0u) << "no running-copy message";
    const Window password = waitForWindow(display, kPasswordTitle, 5000);
    EXPECT_NE(password, 0u) << "the first copy asked for no password";
    QTest::qWait(1000);
    EXPECT_GT(stackingPlace(display, box), stackingPlace(display, password)) << "the message lies behind";

    EXPECT_TRUE(second.waitForFinished(20000)) << "the unanswered second copy stayed";
    EXPECT_EQ(findWindow(display, DefaultRootWindow(display), kProductName), 0u)
        << "the console came forward without the password";
    ASSERT_NE(password, 0u);
    ASSERT_TRUE(viewable(display, password));

    const QPoint at = screenOrigin(display, password) + entry;
    click(display, at.x(), at.y());
    QTest::qWait(500);
    for (const KeySym key : {XK_8, XK_8, XK_6, XK_6, XK_Return})
        pressKey(display, key);
    EXPECT_NE(waitForWindow(display, kProductName, 10000), 0u) << "the right password did not open the console";

    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
    tray.kill();
    tray.waitForFinished();
}

} // namespace
} // namespace tov::test
