/*
 * Drives the real program under its own X server through a restore of a large backup and kills it
 * mid-swap. probeLayout builds the same console and backup window in this process to learn where
 * the options tab, the 还原数据 button and the restore command sit, and the test clicks those points
 * on the real windows. Once the first new script file appears in the data folder the process gets
 * SIGKILL. A second start must log one line settling the restore, and the data folder must then
 * match that line wholly, either the files from before or the backup's, with the staging, holding
 * and journal paths gone.
 */
#include "app/station.h"
#include "app/ui/main_window.h"
#include "station/program_info.h"
#include "station/splash.h"
#include "store/text_file.h"
#include "tests/sim_station.h"
#include "utility/remembered_folders.h"
#include "utility/restore_journal.h"
#include "utility/restore_swap.h"
#include "utility/ui/backup_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include "tests/own_x_server.h"
#include "tests/probe_console.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// Enough new files in a sub-folder that the swap takes a while to move them in.
constexpr int kNewFiles = 1500;

// Each point is relative to the window it lies on; the test adds that window's screen origin
// before clicking.
struct Layout {
    QPoint optionsTab; // on the console
    QPoint restoreData;
    QPoint restoreCommand; // on the backup window
};

// The same windows built here lay out as in the real program.
Layout probeLayout()
{
    // The probe's console and simulated station stand in for the real program's windows while the
    // positions are measured.
    ProbeConsole probe;
    MainWindow& console = probe.console();
    Layout layout{};
    auto* button = console.findChild<QPushButton*>(u"cmdFileRestore"_s);
    QTabWidget* tabs = nullptr;
    // Walks up from the button's parents to the nearest QTabWidget; a missing button skips the
    // loop and leaves tabs null.
    for (QWidget* w = button ? button->parentWidget() : nullptr; w && !tabs; w = w->parentWidget())
        tabs = qobject_cast<QTabWidget*>(w);
    if (!tabs) {
        ADD_FAILURE() << "还原数据 lies on no tab";
        return layout;
    }
    int page = 0;
    // Stops at the first page that contains the button; the tab's centre is then mapped into
    // console coordinates.
    while (page < tabs->count() && !tabs->widget(page)->isAncestorOf(button))
        ++page;
    layout.optionsTab = tabs->tabBar()->mapTo(&console, tabs->tabBar()->tabRect(page).center());
    // Switches to that page and waits, so the button is shown and laid out before its centre is
    // taken.
    tabs->setCurrentIndex(page);
    QTest::qWait(100);
    layout.restoreData = centreOf(console, "cmdFileRestore");
    // The window is opened in restore mode and waited on until exposed, so Command5 is measured on
    // a shown window.
    BackupWindow backup(probe.sim().station->utility().backup, probe.sim().station->windows(), &console);
    probe.sim().station->utility().backup.open(BackupRestore::Button::Restore);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&backup));
    layout.restoreCommand = centreOf(backup, "Command5");
    return layout;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int countNewFiles(const QString& data)
{
    // Only the backup's generated files match n*.txt; 欢迎.txt, the station's own script, does not
    // count.
    return int(QDir(data + u"/scripts"_s).entryList({u"n*.txt"_s}, QDir::Files).size());
}

// The real program restores a large backup and is killed (SIGKILL) in the middle of its swap.
// The next start settles the restore, wholly one way: the station's files from before the
// restore, or the backup's, and the message log says which; nothing is left in hidden folders.
TEST(RestoreRun, aRestoreKilledDuringItsSwapIsSettledAtTheNextStart)
{
    const Layout layout = probeLayout();
    QTemporaryDir home;
    const QString data = home.filePath(u"data"_s);
    const QString backup = home.filePath(u"backup"_s);
    writeFile(data + u"/标记.ini"_s, "before");
    writeFile(data + u"/scripts/欢迎.txt"_s, "script before");
    writeFile(backup + u"/标记.ini"_s, "after");
    writeFile(backup + u"/新文件.ini"_s, "new");
    // Names are padded to four digits: i = 7 gives n0007.txt, and the first is n0000.txt, the file
    // the kill waits for.
    for (int i = 0; i < kNewFiles; ++i)
        writeFile(backup + u"/scripts/n%1.txt"_s.arg(i, 4, 10, QLatin1Char('0')), "new script");
    // Records the data and backup folders in the data folder, so the restore clicked later works
    // from this backup.
    ASSERT_TRUE((RememberedFolders{data + u"/"_s, backup}.write(data + u"/"_s + RememberedFolders::kFileName)));

    OwnXServer server;
    Display* display = server.display();
    ASSERT_TRUE(display) << "no X server of its own";
    QProcess station;
    station.setProcessEnvironment(stationEnvironment(server, home));
    station.start(QStringLiteral(TOVPLAYER_EXE), {u"--data-dir"_s, data});
    ASSERT_TRUE(station.waitForStarted());
    const Window console = waitForWindow(display, kProductName, 30000);
    ASSERT_NE(console, 0u) << "the console never showed";
    // The splash stands over the console while the station loads.
    QDeadlineTimer splash(60000);
    // Polls every 500 ms for up to 60 s while the 提示信息 window is present, then waits once more so
    // the console is ready for clicks.
    while (!splash.hasExpired() && findWindow(display, DefaultRootWindow(display), u"提示信息"_s))
        QTest::qWait(500);
    QTest::qWait(500);

    const QPoint at = screenOrigin(display, console);
    click(display, at.x() + layout.optionsTab.x(), at.y() + layout.optionsTab.y());
    QTest::qWait(500);
    click(display, at.x() + layout.restoreData.x(), at.y() + layout.restoreData.y());
    const Window window = waitForWindow(display, u"任务备份与还原"_s, 10000);
    ASSERT_NE(window, 0u) << "还原数据 opened no window";
    QTest::qWait(500);
    const QPoint w = screenOrigin(display, window);
    click(display, w.x() + layout.restoreCommand.x(), w.y() + layout.restoreCommand.y());
    // The restore must ask for confirmation; Return accepts it and starts the restore.
    ASSERT_NE(waitForWindow(display, u"警告"_s, 10000), 0u) << "还原文件 asked nothing";
    pressKey(display, XK_Return);

    // The station's own files move aside first, then the backup's move in: the first new file
    // of the sub-folder is there, the others follow.
    const RestoreFolders folders(data);
    const QString firstNew = data + u"/scripts/n0000.txt"_s;
    QDeadlineTimer deadline(120000);
    // Spins without sleeping so the kill lands as soon as n0000.txt exists; it also stops if the
    // process exits or 120 s pass.
    while (!QFileInfo::exists(firstNew) && !deadline.hasExpired() && station.state() == QProcess::Running)
        ;
    ::kill(pid_t(station.processId()), SIGKILL);
    ASSERT_TRUE(QFileInfo::exists(firstNew)) << "the swap never began";
    station.waitForFinished();
    // Kept only for the trace and the recorded properties.
    const int movedBeforeTheKill = countNewFiles(data);

    QProcess next;
    // Reuses the first start's environment, so the second start sees the same X server and home
    // folder.
    next.setProcessEnvironment(station.processEnvironment());
    next.start(QStringLiteral(TOVPLAYER_EXE), {u"--data-dir"_s, data});
    ASSERT_TRUE(next.waitForStarted());
    const QString logFile = data + u"/【PLAYLOG】.txt"_s;
    const auto settled = [&] {
        const QString log = readGb18030Text(logFile);
        // Reads the log as GB18030 and keeps the last line beginning with 上次还原, up to its newline;
        // empty while no such line exists.
        return log.contains(u"上次还原"_s) ? log.mid(log.lastIndexOf(u"上次还原"_s)).section(u'\n', 0, 0) : QString();
    };
    waitUntil([&] { return !settled().isEmpty(); }, 30000);
    const QString line = settled();
    // The second start is killed once the line is found; the files are checked after it has
    // exited.
    next.kill();
    next.waitForFinished();

    SCOPED_TRACE(movedBeforeTheKill);
    ASSERT_FALSE(line.isEmpty()) << "the next start said nothing about the restore";
    RecordProperty("movedBeforeTheKill", movedBeforeTheKill);
    RecordProperty("settled", line.toStdString());
    // The rolled-back phrase picks which outcome the remaining checks expect; a line with neither
    // phrase fails the next check.
    const bool rolledBack = line.contains(u"已放回还原前的原文件"_s);
    EXPECT_TRUE(rolledBack || line.contains(u"还原已完成"_s)) << line.toStdString();
    EXPECT_EQ(readFile(data + u"/标记.ini"_s), rolledBack ? "before" : "after");
    EXPECT_EQ(QFile::exists(data + u"/新文件.ini"_s), !rolledBack);
    EXPECT_EQ(countNewFiles(data), rolledBack ? 0 : kNewFiles);
    // The backup has no 欢迎.txt, so the file keeps its old content in both outcomes.
    EXPECT_EQ(readFile(data + u"/scripts/欢迎.txt"_s), "script before");
    EXPECT_FALSE(QFileInfo::exists(folders.staging));
    EXPECT_FALSE(QFileInfo::exists(folders.holding));
    EXPECT_FALSE(QFileInfo::exists(folders.journal));
}

} // namespace
} // namespace tov::test
