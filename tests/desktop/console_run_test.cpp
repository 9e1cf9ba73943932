#include "station/program_info.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "own_x_server.h"

namespace {

using namespace tov::test;

// The real program on a bare X server of its own, its console shown (no notification area
// and no window manager there).
class ConsoleRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display()) << "no X server of its own";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), server_.name());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        station_.setProcessEnvironment(env);
        station_.start(QStringLiteral(TOVPLAYER_EXE),
                       {QStringLiteral("--data-dir"), home_.filePath(QStringLiteral("data"))});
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

} // namespace
