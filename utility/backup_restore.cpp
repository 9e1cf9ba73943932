/*
 * Runs the backup and restore window as a small state machine over phase_: Idle, Backup or
 * Staging. backup() and restore() check the folders, compare them, set the phase and start a 500
 * ms pause. When the pause ends, the CopyJob starts; its progress feeds the button caption, and
 * its finish returns the phase to Idle and hands the report to backupCopied() or stagingCopied().
 * While a phase runs, busy() turns the commands away, and reopening the window keeps its state. A
 * staged restore that copied in full is swapped into the data folder and ends with restored().
 */
#include "utility/backup_restore.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "station/program_info.h"
#include "station/window_states.h"
#include "store/regular_file.h"
#include "utility/remembered_folders.h"
#include "utility/restore_swap.h"

#include <QDir>
#include <QFileInfo>

namespace tov {
namespace {

// At most this many files are named in a message; the rest are counted.
constexpr int kNamedFiles = 10;

// Twelve files give ten names and a last line carrying 12, the total rather than the two left out.
QString fileLines(const QStringList& files)
{
    QStringList lines = files.mid(0, kNamedFiles);
    if (files.size() > kNamedFiles)
        lines.append(QStringLiteral("……共%1个文件").arg(files.size()));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

BackupRestore::BackupRestore(const Uses& uses, QObject* parent)
    : QObject(parent), u_(uses), pause_(uses.clock.createSingleShot(QStringLiteral("copyPause"), kPauseMs, this)),
      job_(uses.clock, this), source_(uses.dataFolder)
{
    connect(pause_, &platform::Timer::timeout, this, &BackupRestore::startCopy);
    connect(&job_, &CopyJob::progressed, this, [this](int percent) {
        percent_ = percent;
        emit changed();
    });
    connect(&job_, &CopyJob::finished, this, &BackupRestore::copied);
}

QString BackupRestore::rememberedFile() const { return u_.dataFolder + QLatin1Char('/') + RememberedFolders::kFileName; }

void BackupRestore::open(Button button)
{
    // While copying, reopening only shows the window again; the destination, the enabled commands
    // and the comparison stay.
    if (!busy()) {
        destination_ = RememberedFolders::read(rememberedFile()).destination;
        backupEnabled_ = button == Button::Backup;
        restoreEnabled_ = button == Button::Restore;
        comparison_ = {};
    }
    emit changed();
    u_.windows.setVisible(kWindow, true);
}

void BackupRestore::close() { u_.windows.setVisible(kWindow, false); }

QString BackupRestore::caption(Button button) const
{
    // Each button shows progress only in its own phase; back in Idle it shows its name.
    const bool copying = (button == Button::Backup && phase_ == Phase::Backup)
                         || (button == Button::Restore && phase_ == Phase::Staging);
    if (copying)
        return QStringLiteral("完成：%1%...").arg(percent_);
    return button == Button::Backup ? kBackupCaption : kRestoreCaption;
}

void BackupRestore::chooseFolder()
{
    if (busy())
        return;
    if (backupEnabled_)
        say(QStringLiteral("请保证所选的路径文件夹是空文件的，否则新建文件夹再备份任务"));
    source_ = u_.dataFolder;
    const QString chosen = u_.dialogs.chooseFolder(QStringLiteral("选择文件夹"), destination_);
    // Cancelling, or choosing the same folder, leaves everything as it was, the remembered file
    // included.
    if (chosen.isEmpty() || chosen == destination_)
        return;
    destination_ = chosen;
    comparison_ = {};
    // A failed write is reported, but the new destination is kept.
    if (!RememberedFolders{QDir(source_).absolutePath() + QLatin1Char('/'), destination_}.write(rememberedFile()))
        say(QStringLiteral("写文件时出错"));
    emit changed();
}

bool BackupRestore::foldersPass()
{
    const QString message = folderCheckMessage(checkFolders(source_, destination_));
    if (message.isEmpty())
        return true;
    say(message);
    return false;
}

// Either command may find that the other has something to do.
void BackupRestore::compare()
{
    comparison_ = compareFolders(source_, destination_);
    // These flags only turn on here, so a comparison never disables a command.
    backupEnabled_ = backupEnabled_ || !comparison_.missingInDestination.isEmpty();
    restoreEnabled_ = restoreEnabled_ || !comparison_.missingInSource.isEmpty();
    emit changed();
}

void BackupRestore::backup()
{
    if (busy() || !foldersPass())
        return;
    compare();
    phase_ = Phase::Backup;
    percent_ = 0;
    // Emitted before the pause, so the caption shows 0% at once.
    emit changed();
    pause_->start();
}

void BackupRestore::restore()
{
    if (busy())
        return;
    if (!u_.ask(QStringLiteral("警告"), QStringLiteral("该操作会删除软件根目录下所有（*.ini）和（*.txt）原文件内容并会退出软件，"
                                                   "需要您手动运行软件才能生效，您真的要执行吗？")))
        return;
    // The question comes before the folder check, so it is asked even when the folders then fail.
    if (!foldersPass())
        return;
    compare();
    // Any backup file the comparison could not take stops the restore before anything is written.
    if (!comparison_.destinationSkipped.isEmpty()) {
        say(QStringLiteral("还原没有完成，软件目录下的文件没有改动：\n") + fileLines(comparison_.destinationSkipped));
        return;
    }
    if (!oversizeFilesAccepted())
        return;
    const RestoreFolders folders(u_.dataFolder);
    // Files left by a previous attempt would count as already there and not be copied again, so
    // the folder is cleared first.
    removeStagingFolder(folders.staging);
    if (!QDir().mkpath(folders.staging)) {
        say(QStringLiteral("还原没有完成，软件目录下的文件没有改动：\n无法创建文件夹：") + folders.staging);
        return;
    }
    phase_ = Phase::Staging;
    percent_ = 0;
    emit changed();
    pause_->start();
}

// The station reads no file beyond its bound: the operator learns which before the restore.
bool BackupRestore::oversizeFilesAccepted()
{
    QStringList oversize;
    for (const QString& file : comparison_.destinationFiles)
        if (QFileInfo(destination_ + QLatin1Char('/') + file).size() > kMaxDataFileBytes)
            oversize.append(file);
    if (oversize.isEmpty())
        return true;
    // kMaxDataFileBytes is shown in whole megabytes by integer division.
    return u_.ask(QStringLiteral("警告"), QStringLiteral("备份中这些文件超过软件能读的大小（%1 MB），还原后软件不会读取：\n")
                                            .arg(kMaxDataFileBytes / (1024 * 1024))
                                        + fileLines(oversize) + QStringLiteral("\n仍要还原吗？"));
}

void BackupRestore::startCopy()
{
    // The file lists come from the comparison made when the command ran; files added since then
    // are not copied.
    if (phase_ == Phase::Backup)
        job_.start(source_, comparison_.sourceFiles, destination_);
    else
        job_.start(destination_, comparison_.destinationFiles, RestoreFolders(u_.dataFolder).staging);
    emit changed();
}

void BackupRestore::copied(const CopyJob::Report& report)
{
    // The phase is taken before being reset to Idle, so the branch below still knows which copy
    // finished while busy() is already false during the messages.
    const Phase phase = std::exchange(phase_, Phase::Idle);
    emit changed();
    if (phase == Phase::Backup)
        backupCopied(report);
    else
        stagingCopied(report);
}

// A file that went between the search and the copy is simply not backed up; a link or a name
// the search could not take is named with the failures.
void BackupRestore::backupCopied(const CopyJob::Report& report)
{
    const QStringList problems = report.failures + comparison_.sourceSkipped;
    if (problems.isEmpty())
        say(QStringLiteral("已完成操作！"));
    else
        say(QStringLiteral("备份没有完成，这些文件没有复制：\n") + fileLines(problems));
}

void BackupRestore::stagingCopied(const CopyJob::Report& report)
{
    const RestoreFolders folders(u_.dataFolder);
    QStringList problems = report.failures;
    // In a restore, a vanished backup file is a problem, unlike in a backup.
    for (const QString& file : report.vanished)
        problems.append(file + QStringLiteral("：备份文件已不存在"));
    if (!problems.isEmpty()) {
        // Removing the staging folder leaves the data folder as it was.
        removeStagingFolder(folders.staging);
        say(QStringLiteral("还原没有完成，软件目录下的文件没有改动：\n") + fileLines(problems));
        return;
    }
    const QString problem = swapInStagedFiles(folders, comparison_.destinationFiles);
    if (!problem.isEmpty()) {
        // On a swap problem, restored() is not emitted and the program keeps running.
        say(QStringLiteral("还原没有完成：\n") + problem);
        return;
    }
    say(QStringLiteral("已完成操作，退出软件！"));
    emit restored();
}

void BackupRestore::say(const QString& text) { u_.dialogs.message(kMessageTitle, text); }

} // namespace tov
