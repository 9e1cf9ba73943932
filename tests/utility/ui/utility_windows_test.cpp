/*
 * Exercises the console and the password, backup and network time windows over a simulated
 * station, driven by clicks and keys. The fixture builds all four windows the way the program
 * does, starts the station and advances the simulated clock past the splash delay. Dialog answers
 * are queued on the simulation and its message texts read back. The network time test uses a real
 * socket client against a local daytime server whose address is written into the control file
 * before start.
 */
#include "app/ui/main_window.h"
#include "platform/socket_daytime_client.h"
#include "station/window_states.h"
#include "tests/sim_station.h"
#include "tests/utility/daytime_server.h"
#include "utility/time_servers.h"
#include "utility/ui/backup_window.h"
#include "utility/ui/network_time_window.h"
#include "utility/ui/password_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

namespace tov {
namespace {

using testing::SimStation;

// The console and the three utility windows over a simulated station, as the program makes
// them; the operator clicks and types.
class UtilityWindowsTest : public ::testing::Test {
protected:
    // The simulated clock begins at a fixed moment, so the time label can be compared with the
    // clock's own reading.
    UtilityWindowsTest() : sim_(QDateTime(QDate(2026, 12, 16), QTime(9, 0, 0)), false)
    {
        // A real socket client replaces the simulated one, so network time talks to the test's
        // local daytime server.
        sim_.platform.daytime = &client_;
    }

    // Windows are made before s.start(), so any window the start shows already exists; advancing
    // by kLoadMainAfterMs lets the main window load.
    void start()
    {
        sim_.station = std::make_unique<Station>(sim_.platform, DataFolder(sim_.dir.path()), false);
        Station& s = *sim_.station;
        console_ = std::make_unique<MainWindow>(s);
        password_ = std::make_unique<PasswordWindow>(s.utility().password, s.windows(), console_.get());
        backup_ = std::make_unique<BackupWindow>(s.utility().backup, s.windows(), console_.get());
        netTime_ = std::make_unique<NetworkTimeWindow>(s.utility().netTime, s.windows(), sim_.clock, console_.get());
        s.start();
        sim_.clock.advanceBy(Splash::kLoadMainAfterMs);
    }

    template <typename T>
    T* find(QWidget* window, const QString& name) const
    {
        // A missing widget is recorded as a test failure and null is returned.
        T* widget = window->findChild<T*>(name);
        if (!widget)
            ADD_FAILURE() << "no " << name.toStdString();
        return widget;
    }
    void click(QWidget* window, const QString& button) { QTest::mouseClick(find<QPushButton>(window, button), Qt::LeftButton); }

    // Declared first, so it is destroyed last, after the windows built over its station.
    SimStation sim_;
    platform::SocketDaytimeClient client_;
    std::unique_ptr<MainWindow> console_;
    std::unique_ptr<PasswordWindow> password_;
    std::unique_ptr<BackupWindow> backup_;
    std::unique_ptr<NetworkTimeWindow> netTime_;
};

// "设置密码" opens the change mode; a password set there guards the hidden station, whose
// icon then opens the check mode; Esc closes the window without opening anything.
TEST_F(UtilityWindowsTest, passwordWindowSetsAndAsksThePassword)
{
    start();
    click(console_.get(), QStringLiteral("cmdPassWord"));
    ASSERT_TRUE(password_->isVisible());
    EXPECT_TRUE(find<QGroupBox>(password_.get(), QStringLiteral("fraChange"))->isVisible());
    // All four entry fields mask what is typed.
    for (const char* name : {"txtPassWord0", "txtPassWord1", "txtPassWord2", "txtPassWord4"})
        EXPECT_EQ(find<QLineEdit>(password_.get(), QString::fromLatin1(name))->echoMode(), QLineEdit::Password) << name;
    QTest::keyClicks(find<QLineEdit>(password_.get(), QStringLiteral("txtPassWord1")), QStringLiteral("8866"));
    QTest::keyClicks(find<QLineEdit>(password_.get(), QStringLiteral("txtPassWord2")), QStringLiteral("8866"));
    click(password_.get(), QStringLiteral("cmdPassWordSet"));
    EXPECT_EQ(sim_.dialogs.messageTexts().value(0), QStringLiteral("更改成功！"));
    EXPECT_FALSE(password_->isVisible());

    Station& s = *sim_.station;
    // With the main window hidden, a left tray click asks for the password instead of showing it.
    s.windows().setVisible(WindowStates::kMain, false);
    EXPECT_EQ(s.trayClicked(TrayButton::Left), TrayAction::AskPassword);
    ASSERT_TRUE(password_->isVisible());
    EXPECT_FALSE(find<QGroupBox>(password_.get(), QStringLiteral("fraChange"))->isVisible());
    auto* entry = find<QLineEdit>(password_.get(), QStringLiteral("txtPassWord4"));
    EXPECT_TRUE(entry->text().isEmpty());
    QTest::keyClicks(entry, QStringLiteral("8866"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_FALSE(password_->isVisible());
    EXPECT_TRUE(s.windows().isVisible(WindowStates::kMain));

    s.windows().setVisible(WindowStates::kMain, false);
    s.trayClicked(TrayButton::Left);
    QTest::keyClicks(find<QLineEdit>(password_.get(), QStringLiteral("txtPassWord4")), QStringLiteral("88"));
    // Escape after half a password closes the window, and the main window stays hidden.
    QTest::keyClick(password_.get(), Qt::Key_Escape);
    EXPECT_FALSE(password_->isVisible());
    EXPECT_FALSE(s.windows().isVisible(WindowStates::kMain));
    s.trayClicked(TrayButton::Left);
    // Reopening must show an empty entry, not the two digits typed before Escape.
    EXPECT_TRUE(find<QLineEdit>(password_.get(), QStringLiteral("txtPassWord4"))->text().isEmpty())
        << "a half-typed password stays behind";
}

// "备份数据" opens the window with only backup enabled; the chosen folder shows, the backup
// runs with its share on the button, and "关  闭" closes the window.
TEST_F(UtilityWindowsTest, backupWindowBacksUpIntoTheChosenFolder)
{
    start();
    QTemporaryDir target;
    click(console_.get(), QStringLiteral("cmdFileBak"));
    ASSERT_TRUE(backup_->isVisible());
    EXPECT_TRUE(find<QPushButton>(backup_.get(), QStringLiteral("Command4"))->isEnabled());
    EXPECT_FALSE(find<QPushButton>(backup_.get(), QStringLiteral("Command5"))->isEnabled());

    // The queued folder answers the folder dialog that Command2 opens.
    sim_.dialogs.queueFolder(target.path());
    click(backup_.get(), QStringLiteral("Command2"));
    EXPECT_EQ(find<QLineEdit>(backup_.get(), QStringLiteral("txtPath"))->text(), target.path());
    click(backup_.get(), QStringLiteral("Command4"));
    // The button is disabled while the backup runs; advancing past kPauseMs lets it finish.
    EXPECT_FALSE(find<QPushButton>(backup_.get(), QStringLiteral("Command4"))->isEnabled()) << "busy";
    sim_.clock.advanceBy(BackupRestore::kPauseMs + 10);
    EXPECT_EQ(sim_.dialogs.messageTexts().last(), QStringLiteral("已完成操作！"));
    EXPECT_TRUE(QFile::exists(QDir(target.path()).filePath(DataFolder::kPlayLog)));
    EXPECT_EQ(find<QPushButton>(backup_.get(), QStringLiteral("Command4"))->text(), QStringLiteral("备份文件"));

    click(backup_.get(), QStringLiteral("Command6"));
    EXPECT_FALSE(backup_->isVisible());
    // Restore mode reverses the enabled buttons and keeps the folder chosen for the backup.
    click(console_.get(), QStringLiteral("cmdFileRestore"));
    EXPECT_FALSE(find<QPushButton>(backup_.get(), QStringLiteral("Command4"))->isEnabled());
    EXPECT_TRUE(find<QPushButton>(backup_.get(), QStringLiteral("Command5"))->isEnabled());
    EXPECT_EQ(find<QLineEdit>(backup_.get(), QStringLiteral("txtPath"))->text(), target.path()) << "remembered";
}

// Ticking "网络校时" shows the window with the local time; its message follows the correction
// and the window hides itself 5 s after the outcome.
TEST_F(UtilityWindowsTest, networkTimeWindowShowsTheCorrection)
{
    testing::DaytimeServer server;
    // The server answers with the simulated clock's time in the daytime line format.
    server.live = [this] { return testing::nistLine(sim_.clock.now()); };
    // Written before start(), so the station reads this server from the control file.
    sim_.writeIni(DataFolder::kControl, TimeServers::kSection, TimeServers::kKey, server.address());
    start();
    EXPECT_FALSE(netTime_->isVisible());

    QCheckBox* option = find<QCheckBox>(console_.get(), QStringLiteral("chkNetTime"));
    EXPECT_EQ(option->toolTip(), QStringLiteral("运行软件时自动进行网络校时"));
    option->click();
    ASSERT_TRUE(netTime_->isVisible());
    EXPECT_EQ(find<QLabel>(netTime_.get(), QStringLiteral("labTime"))->text(),
              sim_.clock.now().toString(QStringLiteral("yyyy-MM-dd  HH:mm:ss")));
    EXPECT_EQ(find<QLabel>(netTime_.get(), QStringLiteral("labMsg"))->text(), QStringLiteral("开始校时..."));
    // Waits in real time, since the exchange goes over a socket rather than the simulated clock.
    ASSERT_TRUE(testing::waitUntil(
        [&] { return find<QLabel>(netTime_.get(), QStringLiteral("labMsg"))->text().contains(QStringLiteral("已成功")); }));
    // The hide delay runs on the simulated clock, so advancing it by kHideAfterMs hides the
    // window.
    sim_.clock.advanceBy(NetworkTime::kHideAfterMs);
    EXPECT_FALSE(netTime_->isVisible());
}

} // namespace
} // namespace tov
