/*
 * Checks backup and restore of the station's data folder through BackupRestore, using a simulated
 * clock and scripted dialogs so that every copy step runs when finish() advances the clock. The
 * fixture builds a data folder that holds ordinary data files, files that are not data, and
 * symbolic links into an outside folder. RestoreTest adds a finished backup whose files are then
 * made to differ from the station's. The tests cover which files findDataFiles picks, what the
 * folder checks refuse, and that a backup never overwrites a copy or writes through a link. They
 * also check that a restore either replaces the top-level data files and emits restored, or leaves
 * the station's files as they were.
 */
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "station/window_states.h"
#include "platform/trace.h"
#include "store/text_file.h"
#include "utility/backup_restore.h"
#include "utility/data_file_search.h"
#include "utility/folder_checks.h"
#include "utility/remembered_folders.h"
#include "utility/restore_swap.h"
#include "store/regular_file.h"
#include "tests/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

namespace tov {
namespace {

using Button = BackupRestore::Button;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as "<missing>", so comparing it with expected contents fails
// instead of matching an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A data folder as a station leaves it, a backup folder beside it, and a folder outside
// both that a symbolic link points into.
class BackupRestoreTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so root_ exists before data() is called here, and
    // dialogs_ and windows_ exist before backup_ takes them; questions from BackupRestore go to
    // dialogs_.ask, so a test's queueAnswer decides them.
    BackupRestoreTest()
        : clock_(QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0))), trace_(clock_), windows_(trace_),
          backup_({clock_, dialogs_, windows_, data(),
                   [this](const QString& title, const QString& text) { return dialogs_.ask(title, text); }})
    {
        QDir(root_.path()).mkpath(QStringLiteral("data"));
        QDir(root_.path()).mkpath(QStringLiteral("backup"));
        QDir(root_.path()).mkpath(QStringLiteral("outside"));
        // These six are the expected data files (kDataFiles): names in upper and lower case, a
        // .txt, and two files at different depths under scripts.
        writeFile(data(QStringLiteral("【SONG】.ini")), "song v1");
        writeFile(data(QStringLiteral("【CONTROL】.INI")), "control v1");
        writeFile(data(QStringLiteral("【PLAYLOG】.txt")), "log v1");
        writeFile(data(QStringLiteral("早间音乐.ini")), "task v1");
        writeFile(data(QStringLiteral("scripts/欢迎.txt")), "script v1");
        writeFile(data(QStringLiteral("scripts/deep/more.ini")), "deep v1");
        // The .mp3 and the hidden .ini are not data files; the two links, one to a file outside
        // and one to the outside folder itself, must be left out.
        writeFile(data(QStringLiteral("one.mp3")), "not data");
        writeFile(data(QStringLiteral(".hidden.ini")), "hidden");
        writeFile(outside(QStringLiteral("secret.ini")), "outside");
        // QFile::link makes symbolic links named inside the data folder whose targets lie in the
        // outside folder.
        QFile::link(outside(QStringLiteral("secret.ini")), data(QStringLiteral("linked.ini")));
        QFile::link(outside(), data(QStringLiteral("linkedFolder")));
    }

    // Paths under the temporary root; with no name each gives the folder itself with a trailing
    // slash.
    QString data(const QString& name = {}) const { return root_.filePath(QStringLiteral("data/") + name); }
    QString backupFolder(const QString& name = {}) const { return root_.filePath(QStringLiteral("backup/") + name); }
    QString outside(const QString& name = {}) const { return root_.filePath(QStringLiteral("outside/") + name); }

    void chooseBackupFolder(const QString& folder)
    {
        // The folder is queued before chooseFolder so that the scripted folder dialog returns it.
        dialogs_.queueFolder(folder);
        backup_.chooseFolder();
    }
    // Runs the pause and every copy step.
    void finish() { clock_.advanceBy(BackupRestore::kPauseMs + 10); }
    QStringList messages() const { return dialogs_.messageTexts(); }

    QTemporaryDir root_;
    platform::SimClock clock_;
    platform::Trace trace_;
    platform::ScriptedDialogs dialogs_;
    WindowStates windows_;
    BackupRestore backup_;
};

// Sorts a copy, so lists can be compared when their order is not the point of the check.
QStringList sorted(QStringList files)
{
    files.sort();
    return files;
}

// Kept in the exact order findDataFiles returns, because the search test compares the list
// unsorted.
const QStringList kDataFiles = {
    QStringLiteral("【CONTROL】.INI"), QStringLiteral("【SONG】.ini"), QStringLiteral("早间音乐.ini"),
    QStringLiteral("【PLAYLOG】.txt"), QStringLiteral("scripts/欢迎.txt"), QStringLiteral("scripts/deep/more.ini")};

// The data folder's links are not followed, and the operator is told so.
const QString kLinksLeftOut = QStringLiteral("备份没有完成，这些文件没有复制：\nlinked.ini：是符号链接，不跟随\n"
                                             "linkedFolder：是符号链接，不跟随");

TEST_F(BackupRestoreTest, searchFindsOrdinaryDataFilesInsideTheFolderOnly)
{
    // The search leaves out one.mp3, .hidden.ini and both links, and it finds files two folders
    // down.
    EXPECT_EQ(findDataFiles(data()), kDataFiles);
}

// Into an empty folder every data file goes, folders made on the way; a second backup copies
// nothing new and an older copy there is never overwritten.
TEST_F(BackupRestoreTest, backupCopiesEveryDataFileAndNeverOverwrites)
{
    // Opened for a backup, only the backup button is enabled.
    backup_.open(Button::Backup);
    EXPECT_TRUE(windows_.isVisible(BackupRestore::kWindow));
    EXPECT_TRUE(backup_.enabled(Button::Backup));
    EXPECT_FALSE(backup_.enabled(Button::Restore));
    // Choosing a folder for a backup shows the empty-folder advice once; it is cleared so later
    // checks see only the backup's own messages.
    chooseBackupFolder(backupFolder());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请保证所选的路径文件夹是空文件的，否则新建文件夹再备份任务")});
    dialogs_.clear();

    QStringList captions;
    // Records the backup caption at each changed signal, because the progress captions are gone
    // once the backup ends.
    QObject::connect(&backup_, &BackupRestore::changed, [&] { captions.append(backup_.caption(Button::Backup)); });
    backup_.backup();
    finish();
    EXPECT_EQ(messages(), QStringList{kLinksLeftOut});
    // Seven files: the six data files plus the remembered-folder file written when the folder was
    // chosen; one step of seven is 14.28%, shown as 14%.
    const QStringList expected = sorted(kDataFiles + QStringList{RememberedFolders::kFileName});
    EXPECT_EQ(sorted(findDataFiles(backupFolder())), expected);
    for (const QString& file : expected)
        EXPECT_EQ(readFile(backupFolder(file)), readFile(data(file))) << file.toStdString();
    // Links are neither copied nor followed into the outside folder.
    EXPECT_FALSE(QFile::exists(backupFolder(QStringLiteral("linked.ini"))));
    EXPECT_FALSE(QFile::exists(backupFolder(QStringLiteral("linkedFolder"))));
    EXPECT_TRUE(captions.contains(QStringLiteral("完成：14%..."))) << "1 of 7";
    EXPECT_TRUE(captions.contains(QStringLiteral("完成：100%...")));
    // After the last step the caption goes back to the button's plain label.
    EXPECT_EQ(backup_.caption(Button::Backup), QStringLiteral("备份文件"));

    // The source changes, yet the backup's copy keeps its old bytes and modification time, so an
    // existing copy is skipped, not refreshed.
    writeFile(data(QStringLiteral("【SONG】.ini")), "song v2");
    const QDateTime before = QFileInfo(backupFolder(QStringLiteral("【SONG】.ini"))).lastModified();
    dialogs_.clear();
    // With both links removed nothing is left out, so the plain completion message follows.
    QFile::remove(data(QStringLiteral("linked.ini")));
    QFile::remove(data(QStringLiteral("linkedFolder")));
    backup_.backup();
    finish();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("已完成操作！")}) << "nothing left out";
    EXPECT_EQ(readFile(backupFolder(QStringLiteral("【SONG】.ini"))), "song v1");
    EXPECT_EQ(QFileInfo(backupFolder(QStringLiteral("【SONG】.ini"))).lastModified(), before);
    EXPECT_EQ(sorted(findDataFiles(backupFolder())), expected);
}

// The folder checks stop a command before it copies or deletes anything, in their order,
// and no "已完成操作！" follows them.
TEST_F(BackupRestoreTest, folderChecksStopBothCommands)
{
    // A link to the data folder, so the same-folder check must see through links.
    QFile::link(data(), root_.filePath(QStringLiteral("dataLink")));
    const struct {
        const char* name;
        QString destination;
        const char* message;
    } cases[] = {
        {"no folder chosen", QString(), "请设置目的文件夹！"},
        {"folder gone", root_.filePath(QStringLiteral("gone")), "目的文件夹不存在！"},
        {"the data folder itself", data(), "来源文件夹和目的文件夹不能相同！"},
        {"the data folder through a link", root_.filePath(QStringLiteral("dataLink")), "来源文件夹和目的文件夹不能相同！"},
        {"the root folder", QStringLiteral("/"), "尚不支持来目的件夹从根目录开始！"},
    };
    // Each case runs for both commands; a yes is queued for any question a command asks, and
    // exactly one message, the check's own, must be shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (Button command : {Button::Backup, Button::Restore}) {
            backup_.open(command);
            // The no-folder case comes first, so no folder has been chosen yet when it runs.
            if (!c.destination.isEmpty())
                chooseBackupFolder(c.destination);
            dialogs_.clear();
            dialogs_.queueAnswer(true);
            if (command == Button::Backup)
                backup_.backup();
            else
                backup_.restore();
            finish();
            EXPECT_EQ(messages().value(0), QString::fromUtf8(c.message));
            EXPECT_EQ(messages().size(), 1);
        }
        // The data folder is untouched after both commands were stopped.
        EXPECT_EQ(readFile(data(QStringLiteral("【SONG】.ini"))), "song v1");
    }
    // isFileSystemRoot counts / as a root, and also a mount point such as /proc, but not an
    // ordinary folder.
    EXPECT_TRUE(isFileSystemRoot(QStringLiteral("/")));
    EXPECT_FALSE(isFileSystemRoot(data()));
    // Checked only where /proc exists.
    if (QFileInfo(QStringLiteral("/proc/self")).exists()) {
        EXPECT_TRUE(isFileSystemRoot(QStringLiteral("/proc"))) << "a mount point is a root";
    }
}

// The chosen folder is remembered in 【FILEBAK】.ini (two plain lines) for the next opening;
// a remembered folder that is gone is forgotten.
TEST_F(BackupRestoreTest, chosenFolderIsRemembered)
{
    backup_.open(Button::Restore);
    chooseBackupFolder(backupFolder());
    EXPECT_TRUE(messages().isEmpty()) << "the empty-folder advice is for backups";
    // The file holds the data folder's absolute path with a trailing slash, then the chosen
    // folder, each line ended by CR LF, stored as GB18030 text.
    EXPECT_EQ(readGb18030Text(data(RememberedFolders::kFileName)),
              QDir(data()).absolutePath() + QStringLiteral("/\r\n") + backupFolder() + QStringLiteral("\r\n"));
    // A new opening reads the remembered folder back.
    backup_.open(Button::Backup);
    EXPECT_EQ(backup_.destination(), backupFolder());

    // After the remembered folder is deleted, the next opening leaves the destination empty.
    QDir(backupFolder()).removeRecursively();
    backup_.open(Button::Backup);
    EXPECT_TRUE(backup_.destination().isEmpty());
}

// A backup that cannot write a file says which, instead of "已完成操作！".
TEST_F(BackupRestoreTest, copyFailuresAreReported)
{
    // A plain file named scripts blocks both files under scripts/ from being written, while the
    // top-level files still copy; the message lists the failures, starting with scripts/欢迎.txt.
    writeFile(backupFolder(QStringLiteral("scripts")), "a file where a folder must go");
    backup_.open(Button::Backup);
    chooseBackupFolder(backupFolder());
    dialogs_.clear();
    backup_.backup();
    finish();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("备份没有完成，这些文件没有复制：\nscripts/欢迎.txt：")))
        << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("scripts/deep/more.ini")));
    EXPECT_EQ(readFile(backupFolder(QStringLiteral("【SONG】.ini"))), "song v1") << "the other files are copied";
}

class RestoreTest : public BackupRestoreTest {
protected:
    RestoreTest()
    {
        // Makes a full backup, then changes both sides so each restore outcome shows: the backup
        // gains a new task and edits two files, and the station edits a file and gains later.txt.
        backup_.open(Button::Backup);
        chooseBackupFolder(backupFolder());
        backup_.backup();
        finish();
        writeFile(backupFolder(QStringLiteral("【SONG】.ini")), "song from backup");
        writeFile(backupFolder(QStringLiteral("scripts/欢迎.txt")), "script from backup");
        writeFile(backupFolder(QStringLiteral("新任务.ini")), "new from backup");
        writeFile(data(QStringLiteral("【SONG】.ini")), "song v2");
        writeFile(data(QStringLiteral("later.txt")), "made after the backup");
        backup_.open(Button::Restore);
        dialogs_.clear();
        // Counts restored signals; a restore that finishes emits one, and one that stops emits
        // none.
        QObject::connect(&backup_, &BackupRestore::restored, [this] { ++restored_; });
    }

    // Lists each data file as name=contents in findDataFiles order, so a before-and-after
    // comparison catches any changed, added or removed file.
    QStringList stationFiles() const
    {
        QStringList files;
        for (const QString& file : findDataFiles(data()))
            files.append(file + QLatin1Char('=') + QString::fromUtf8(readFile(data(file))));
        return files;
    }

    int restored_ = 0;
};

// The top-level data files become the backup's; files further down that exist stay; the
// program ends.
TEST_F(RestoreTest, restoreReplacesTheTopLevelFilesAndEndsTheProgram)
{
    // Yes to the warning question, whose title is checked below.
    dialogs_.queueAnswer(true);
    backup_.restore();
    EXPECT_EQ(dialogs_.shown().value(0).title, QStringLiteral("警告"));
    finish();

    // A finished restore reports that the program quits, and restored fires exactly once.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("已完成操作，退出软件！")});
    EXPECT_EQ(restored_, 1);
    EXPECT_EQ(readFile(data(QStringLiteral("【SONG】.ini"))), "song from backup");
    EXPECT_EQ(readFile(data(QStringLiteral("新任务.ini"))), "new from backup");
    // later.txt is not in the backup, so the top level is replaced as a whole rather than merged.
    EXPECT_FALSE(QFile::exists(data(QStringLiteral("later.txt"))));
    // The backup's edit of scripts/欢迎.txt is not applied, because that file already exists in the
    // station.
    EXPECT_EQ(readFile(data(QStringLiteral("scripts/欢迎.txt"))), "script v1") << "existing files further down stay";
    // Files that are not data, and the target of the removed link, are untouched.
    EXPECT_EQ(readFile(data(QStringLiteral("one.mp3"))), "not data");
    EXPECT_EQ(readFile(outside(QStringLiteral("secret.ini"))), "outside");
    // Neither the staging folder nor the holding folder is left behind.
    EXPECT_FALSE(QFileInfo::exists(data(RestoreFolders::kStagingName)));
    EXPECT_FALSE(QFileInfo::exists(data(RestoreFolders::kHoldingName)));
}

// A no to the question, or a backup that vanishes half way through the copy, leaves every
// station file as it was, and the program keeps running.
TEST_F(RestoreTest, aRestoreThatCannotFinishChangesNothing)
{
    const QStringList before = stationFiles();
    backup_.restore(); // the question answered no
    finish();
    EXPECT_TRUE(messages().isEmpty());

    dialogs_.clear();
    dialogs_.queueAnswer(true);
    int copiedBeforeItWent = 0;
    // On the first changed signal whose caption shows progress, the backup folder is deleted;
    // later progress captions are still counted, which shows the copy went on and then failed on
    // the missing files.
    QObject::connect(&backup_, &BackupRestore::changed, [&] {
        if (backup_.caption(Button::Restore).startsWith(QStringLiteral("完成：")) && !copiedBeforeItWent++)
            QDir(backupFolder()).removeRecursively();
    });
    backup_.restore();
    finish();
    EXPECT_GT(copiedBeforeItWent, 2) << "the backup went after its first file, before the others";

    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("还原没有完成，软件目录下的文件没有改动：\n")))
        << messages()[0].toStdString();
    EXPECT_EQ(restored_, 0);
    // The failed copy leaves the station's files, the caption and the data folder as they were,
    // with no staging folder.
    EXPECT_EQ(stationFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(data(RestoreFolders::kStagingName)));
    EXPECT_EQ(backup_.caption(Button::Restore), QStringLiteral("还原文件"));
}

// A file the restore cannot take (a link, to a file or a folder, or a name that is not UTF-8)
// stops it before anything is staged: the station's files stay, among them its own
// 【TTS】.ini, and the message names what could not be taken. Links at the top of the data
// folder leave the backup folder alone too.
TEST_F(RestoreTest, aBackupWithFilesItCannotTakeChangesNothing)
{
    // The station has its own 【TTS】.ini, which the first case's link in the backup would otherwise
    // replace.
    writeFile(data(QStringLiteral("【TTS】.ini")), "tts v1");
    writeFile(outside(QStringLiteral("more.txt")), "outside too");
    // The bytes 0xFF 0xFE are appended after the folder path is encoded, so the name cannot come
    // from a QString; that is why the file is created with POSIX open.
    const QByteArray badName = QFile::encodeName(backupFolder()) + "\xff\xfe.ini";
    const struct {
        const char* name;
        std::function<void()> make;
        QByteArray left; // in the backup folder, removed after the case
        const char* named;
    } cases[] = {
        {"【TTS】.ini is a link to a file outside",
         [&] { QFile::link(outside(QStringLiteral("secret.ini")), backupFolder(QStringLiteral("【TTS】.ini"))); },
         QFile::encodeName(backupFolder(QStringLiteral("【TTS】.ini"))), "【TTS】.ini：是符号链接，不跟随"},
        {"a folder that is a link", [&] { QFile::link(outside(), backupFolder(QStringLiteral("elsewhere"))); },
         QFile::encodeName(backupFolder(QStringLiteral("elsewhere"))), "elsewhere：是符号链接，不跟随"},
        {"a name with bytes that are not UTF-8",
         [&] {
             const int fd = ::open(badName.constData(), O_WRONLY | O_CREAT, 0644);
             ASSERT_GE(fd, 0);
             ::close(fd);
         },
         badName, "\ufffd\ufffd.ini：文件名不是有效的 UTF-8 编码"},
    };
    // Each case adds one bad entry, runs a restore answered yes, and then removes the entry, so
    // the next case meets only its own.
    const QStringList before = stationFiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        dialogs_.clear();
        dialogs_.queueAnswer(true);
        backup_.restore();
        finish();
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("还原没有完成，软件目录下的文件没有改动：\n")))
            << messages()[0].toStdString();
        // The message names the bad entry; for the name that is not UTF-8, each invalid byte is
        // shown as U+FFFD.
        EXPECT_TRUE(messages()[0].contains(QString::fromUtf8(c.named))) << messages()[0].toStdString();
        EXPECT_EQ(restored_, 0);
        EXPECT_EQ(stationFiles(), before);
        EXPECT_EQ(readFile(data(QStringLiteral("【TTS】.ini"))), "tts v1");
        EXPECT_FALSE(QFileInfo::exists(data(RestoreFolders::kStagingName)));
        ::unlink(c.left.constData());
    }
    // After all cases, the outside file that a link pointed to keeps its bytes.
    EXPECT_EQ(readFile(outside(QStringLiteral("secret.ini"))), "outside");
}

// A file larger than the station reads is named before the restore; a no changes nothing.
TEST_F(RestoreTest, anOversizeFileIsNamedBeforeTheRestore)
{
    {
        // Resized to one byte over kMaxDataFileBytes without writing any data; the block closes
        // the file before the restore starts.
        QFile big(backupFolder(QStringLiteral("scripts/大文件.ini")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(kMaxDataFileBytes + 1));
    }
    const QStringList before = stationFiles();
    // Yes to the warning, then no to the oversize question, which is the second dialog shown.
    dialogs_.queueAnswer(true);
    dialogs_.queueAnswer(false);
    backup_.restore();
    finish();
    ASSERT_EQ(dialogs_.shown().size(), 2);
    EXPECT_EQ(dialogs_.shown()[1].text, QStringLiteral("备份中这些文件超过软件能读的大小（16 MB），还原后软件不会读取：\n"
                                                       "scripts/大文件.ini\n仍要还原吗？"));
    EXPECT_EQ(restored_, 0);
    // Declining the oversize question leaves the station's files as they were and stages nothing.
    EXPECT_EQ(stationFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(data(RestoreFolders::kStagingName)));
}

// Backups are never written through a link: a link in the backup folder named like a data
// file stays a link and its target keeps its bytes.
TEST_F(BackupRestoreTest, aBackupNeverWritesThroughALinkInItsFolder)
{
    // One link points to an existing outside file and the other to a file that does not exist; a
    // backup writing through either would change or create a file outside.
    QFile::link(outside(QStringLiteral("secret.ini")), backupFolder(QStringLiteral("【SONG】.ini")));
    QFile::link(outside(QStringLiteral("nowhere.ini")), backupFolder(QStringLiteral("早间音乐.ini")));
    backup_.open(Button::Backup);
    chooseBackupFolder(backupFolder());
    backup_.backup();
    finish();
    EXPECT_EQ(readFile(outside(QStringLiteral("secret.ini"))), "outside");
    EXPECT_FALSE(QFileInfo::exists(outside(QStringLiteral("nowhere.ini"))));
    // The dangling link is still a link, so it was neither replaced nor followed.
    EXPECT_TRUE(QFileInfo(backupFolder(QStringLiteral("早间音乐.ini"))).isSymLink());
}

} // namespace
} // namespace tov
