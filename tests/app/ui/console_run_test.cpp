#include "station/program_info.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/own_x_server.h"

namespace {

using namespace tov::test;

// How many mapped windows carry that name.
int countWindows(Display* display, Window parent, const QString& name)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    int found = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable
            && windowName(display, children[i]) == name)
            ++found;
        else
            found += countWindows(display, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}

// The real program on a bare X server of its own, its console shown (no notification area
// and no window manager there).
class ConsoleRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display()) << "no X server of its own";
        station_.setProcessEnvironment(stationEnvironment(server_, home_));
        startStation(station_);
        started_.start();
        ASSERT_TRUE(station_.waitForStarted());
        console_ = waitForWindow(display(), tov::kProductName, 30000);
        ASSERT_NE(console_, 0u) << "the console never showed";
    }

    void TearDown() override
    {
        if (station_.state() != QProcess::NotRunning) {
            station_.kill();
            station_.waitForFinished();
        }
    }

    Display* display() const { return server_.display(); }

    void startStation(QProcess& copy)
    {
        copy.setProcessEnvironment(station_.processEnvironment());
        copy.start(QStringLiteral(TOVPLAYER_EXE), {QStringLiteral("--data-dir"), home_.filePath(QStringLiteral("data"))});
    }

    // A click on the console's title bar, this far from its right edge.
    void clickTitleBar(int fromRight)
    {
        XWindowAttributes a;
        XGetWindowAttributes(display(), console_, &a);
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display(), console_, DefaultRootWindow(display()), 0, 0, &x, &y, &child);
        click(display(), x + a.width - fromRight, y + 19);
    }

    bool consoleViewable() const
    {
        XWindowAttributes a;
        return XGetWindowAttributes(display(), console_, &a) && a.map_state == IsViewable;
    }

    OwnXServer server_;
    QTemporaryDir home_;
    QProcess station_;
    QElapsedTimer started_;
    Window console_ = 0;
};

// "退出", then Enter on "确定退出软件吗", must end the program. The exit's own close request
// once turned into the same question again, without end.
TEST_F(ConsoleRun, oneYesToTheExitQuestionEndsTheProgram)
{
    clickTitleBar(35); // 退出
    ASSERT_NE(waitForWindow(display(), QStringLiteral("退出提示"), 10000), 0u) << "no exit question";
    pressKey(display(), XK_Return);

    EXPECT_TRUE(station_.waitForFinished(10000)) << "the program asked again instead of ending";
    EXPECT_EQ(station_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(station_.exitCode(), 0);
}

// Without a notification area "隐藏" must not leave the station out of reach: the console is
// minimised to the task bar, and where no window manager keeps one it stays on screen.
TEST_F(ConsoleRun, hideWithoutNotificationAreaKeepsTheConsoleReachable)
{
    clickTitleBar(85); // 隐藏
    QTest::qWait(2000);
    EXPECT_TRUE(consoleViewable());
    EXPECT_EQ(station_.state(), QProcess::Running);
}

// The splash "提示信息" stands over the console while the station loads and closes by itself
// once its 45 s are up; a second copy, which only says "程序已经运行！" and leaves, takes no splash
// with it into its message.
TEST_F(ConsoleRun, theSplashStaysOverTheConsoleUntilItsTimeIsUp)
{
    const QString splashTitle = QStringLiteral("提示信息");
    const Window splash = waitForWindow(display(), splashTitle, 5000);
    ASSERT_NE(splash, 0u) << "no splash while the station loads";
    EXPECT_GT(stackingPlace(display(), splash), stackingPlace(display(), console_)) << "the splash lies behind the console";

    QDeadlineTimer deadline(60000 - started_.elapsed());
    while (!deadline.hasExpired() && findWindow(display(), DefaultRootWindow(display()), splashTitle))
        QTest::qWait(500);
    EXPECT_EQ(findWindow(display(), DefaultRootWindow(display()), splashTitle), 0u) << "still open after 60 s";
    EXPECT_GE(started_.elapsed(), 40000) << "closed before its time";

    QProcess second;
    startStation(second);
    ASSERT_TRUE(second.waitForStarted());
    QDeadlineTimer asked(20000);
    while (!asked.hasExpired() && countWindows(display(), DefaultRootWindow(display()), tov::kProductName) < 2)
        QTest::qWait(200);
    ASSERT_EQ(countWindows(display(), DefaultRootWindow(display()), tov::kProductName), 2) << "no running-copy message";
    EXPECT_EQ(findWindow(display(), DefaultRootWindow(display()), splashTitle), 0u)
        << "the second copy's splash waits with its message";
    pressKey(display(), XK_Return);
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(station_.state(), QProcess::Running);
}

} // namespace
