#include "app/station.h"
#include "app/ui/main_window.h"
#include "station/program_info.h"
#include "station/splash.h"
#include "store/ini_file.h"
#include "tests/sim_station.h"
#include "tests/task_from_now.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include "tests/own_x_server.h"
#include "tests/probe_console.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

const QString kPlaybackTitle = u"播放窗口"_s;

void write(const QString& file, const QString& section, const QString& key, const QString& value)
{
    IniFile ini;
    ini.setPath(file);
    ini.writeString(section, key, value);
}

// Advertising with one picture, 10 s after the station has loaded; with a task when one is
// given (its start and end from now).
void writeData(const QString& data, int taskFrom = -1, int taskTo = -1)
{
    ASSERT_TRUE(QDir().mkpath(data));
    const QString picture = data + u"/广告.png"_s;
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture));
    const QString control = data + u"/【CONTROL】.ini"_s;
    write(control, u"复选控制"_s, u"显示图片"_s, u"1"_s);
    write(control, u"AppRunDelayl"_s, u"AppRunDelayVal"_s, u"10"_s);
    const QString ad = data + u"/【IMAGE】.ini"_s;
    write(ad, u"设置"_s, u"图片切换时间"_s, u"5"_s);
    write(ad, u"图片文件数量"_s, u"数量"_s, u"1"_s);
    write(ad, u"图片"_s, u"0图片路径"_s, picture);
    if (taskFrom < 0)
        return;
    const QString song = data + u"/任务.wav"_s;
    ASSERT_EQ(QProcess::execute(u"sox"_s, {"-n", "-r", "22050", "-c", "1", song, "synth", "60", "sine", "440", "gain", "-30"}),
              0);
    writeTaskFromNow(data, taskFrom, taskTo, song);
}

// Where "新建" lies on the console: the same window built here lays out as in the program.
QPoint newTaskButton()
{
    ProbeConsole probe;
    MainWindow& console = probe.console();
    return centreOf(console, "cmdNewAddTaskOK");
}

// The real program on a bare X server of its own, its console shown (no notification area,
// one screen): the playback window shows and is raised by advertising and by a task's end,
// and must stay below what the operator has open.
class OperatorWindowsRun : public ::testing::Test {
protected:
    void start(const QString& data)
    {
        ASSERT_TRUE(display()) << "no X server of its own";
        console_ = launchStation(station_, server_, stationEnvironment(server_, home_), data);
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

    OwnXServer server_;
    QTemporaryDir home_;
    QProcess station_;
    Window console_ = 0;
};

TEST_F(OperatorWindowsRun, theTaskEditorStaysAboveThePlaybackWindowWhenAdvertisingStarts)
{
    const QString data = home_.filePath(u"data"_s);
    writeData(data);
    const QPoint create = newTaskButton();
    start(data);
    const QPoint at = screenOrigin(display(), console_);
    click(display(), at.x() + create.x(), at.y() + create.y());
    const Window editor = waitForWindow(display(), u" 新建定时播放任务"_s, 10000);
    ASSERT_NE(editor, 0u) << "新建 did not open the editor";

    const Window playback = waitForWindow(display(), kPlaybackTitle, 30000);
    ASSERT_NE(playback, 0u) << "advertising never showed the playback window";
    QTest::qWait(7000); // past the next picture
    EXPECT_GT(stackingPlace(display(), editor), stackingPlace(display(), playback))
        << "the playback window covers the editor";
    EXPECT_EQ(station_.state(), QProcess::Running);
}

TEST_F(OperatorWindowsRun, theExitQuestionStaysAboveThePlaybackWindowWhenATaskEndsAndTakesTheKeyboard)
{
    if (QTime::currentTime().secsTo(QTime(23, 59, 0)) < 90)
        GTEST_SKIP() << "too close to midnight for a task of today";
    const QString data = home_.filePath(u"data"_s);
    writeData(data, 20, 30);
    start(data);
    ASSERT_NE(waitForWindow(display(), kPlaybackTitle, 30000), 0u) << "the playback window never showed";
    QTest::qWait(9000); // the task has started
    const Window playback = waitForWindow(display(), kPlaybackTitle, 1000);

    XWindowAttributes a;
    XGetWindowAttributes(display(), console_, &a);
    const QPoint at = screenOrigin(display(), console_);
    click(display(), at.x() + a.width - 35, at.y() + 19); // 退出
    const Window question = waitForWindow(display(), u"退出提示"_s, 10000);
    ASSERT_NE(question, 0u) << "no exit question";

    QTest::qWait(15000); // the task has ended and advertising has shown the playback window again
    ASSERT_TRUE(viewable(display(), playback));
    EXPECT_GT(stackingPlace(display(), question), stackingPlace(display(), playback))
        << "the playback window covers the exit question";
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display(), &focus, &revert);
    EXPECT_EQ(focus, question) << "the exit question does not have the keyboard";
    pressKey(display(), XK_Return);
    EXPECT_TRUE(station_.waitForFinished(10000)) << "the answer did not reach the question";
}

} // namespace
} // namespace tov::test
