/*
 * Replaces the data files at the top of the data folder with the staged backup copies, and keeps a
 * journal so that a swap cut off by a crash can be undone at the next start. plan picks the top
 * files to hold aside and the staged files to move in. swap writes the journal, moves the held
 * files into the holding folder, moves the staged files in, flushes the folders and rewrites the
 * journal as Swapped. swapInStagedFiles then clears or reports what is left.
 * recoverUnfinishedRestore reads the same journal: a stage other than Swapped is rolled back, a
 * Swapped journal is cleared away, and a staging folder without a journal is deleted.
 */
#include "utility/restore_swap.h"

#include "store/folder_sync.h"
#include "utility/data_file_copy.h"
#include "utility/data_file_search.h"
#include "utility/durable_file.h"
#include "utility/restore_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tov {
namespace {

// Joins with a plain '/' and no normalising, so a relative path such as "sub/x.dat" works as it
// stands.
QString inside(const QString& folder, const QString& relative) { return folder + QLatin1Char('/') + relative; }

// Only entries directly in the folder, sorted by name, with data-file names and not starting with
// a dot.
QStringList topDataFiles(const QString& folder)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name))
        if (isDataFileName(name) && !name.startsWith(QLatin1Char('.')))
            names.append(name);
    return names;
}

// The data files further down the tree, which a restore leaves where they are.
QSet<QString> caseFoldedFilesBelowTop(const QString& folder)
{
    QSet<QString> set;
    // Relative paths that contain a slash lie below the top. They are case-folded, so "Sub/X.dat"
    // and "sub/x.dat" count as the same place.
    for (const QString& file : findDataFiles(folder))
        if (file.contains(QLatin1Char('/')))
            set.insert(file.toCaseFolded());
    return set;
}

// Puts the data folder back: what moved in goes, what was held returns.
void rollBack(const RestoreFolders& f, const QStringList& movedIn, const QStringList& held)
{
    // Moved-in files go first because a moved-in top file sits on the name a held file returns to.
    // Failures of either step are not checked here.
    for (const QString& file : movedIn)
        QFile::remove(inside(f.data, file));
    for (const QString& name : held)
        QFile::rename(inside(f.holding, name), inside(f.data, name));
}

// Every folder a moved file now lies in, so that the moves survive a power cut.
bool flushMoves(const QString& dataFolder, const QStringList& movedIn)
{
    // The data folder is always included because moving the held files aside changed its entries
    // too.
    QSet<QString> folders{dataFolder};
    for (const QString& file : movedIn)
        folders.insert(QFileInfo(inside(dataFolder, file)).path());
    bool flushed = true;
    for (const QString& folder : folders)
        flushed = flushFolder(folder) && flushed;
    return flushed;
}

// Every top data file is held, so a top-level staged file always finds its place free. Example:
// with data "a.dat" and "Sub/X.dat", staging "A.dat" and "sub/x.dat" gives held ["a.dat"] and
// movedIn ["A.dat"].
RestoreJournal plan(const QString& dataFolder, const QStringList& staged)
{
    RestoreJournal journal;
    journal.held = topDataFiles(dataFolder);
    const QSet<QString> remaining = caseFoldedFilesBelowTop(dataFolder);
    for (const QString& file : staged)
        if (!remaining.contains(file.toCaseFolded()))
            journal.movedIn.append(file);
    return journal;
}

QString swap(const RestoreFolders& f, const QStringList& staged)
{
    RestoreJournal journal = plan(f.data, staged);
    // Written before anything moves: if this fails, the data folder is untouched.
    if (!journal.write(f.journal))
        return QStringLiteral("无法写入还原记录：") + f.journal;
    if (!QDir().mkpath(f.holding))
        return QStringLiteral("无法创建文件夹：") + f.holding;
    QStringList held;
    for (const QString& name : journal.held) {
        // On a failed rename only the names already held go back.
        if (!QFile::rename(inside(f.data, name), inside(f.holding, name))) {
            rollBack(f, {}, held);
            return QStringLiteral("无法移开原文件：") + name;
        }
        held.append(name);
    }
    QStringList movedIn;
    for (const QString& file : journal.movedIn) {
        // AlreadyThere is neither kept in movedIn nor an error, so a rollback never deletes that
        // file.
        const FileOutcome outcome = moveDataFile(f.staging, file, f.data);
        if (outcome.kind == FileOutcome::Done) {
            movedIn.append(file);
        } else if (outcome.kind != FileOutcome::AlreadyThere) {
            rollBack(f, movedIn, held);
            return file + QStringLiteral("：") + (outcome.reason.isEmpty() ? QStringLiteral("文件已不存在") : outcome.reason);
        }
    }
    // A journal that says Swapped is written only after every move is flushed, so on disk it means
    // the moves are durable. If the flush fails, the journal is not rewritten.
    journal.stage = RestoreJournal::Stage::Swapped;
    if (!flushMoves(f.data, movedIn) || !journal.write(f.journal)) {
        rollBack(f, movedIn, held);
        return QStringLiteral("无法写入还原记录：") + f.journal;
    }
    return QString();
}

bool holdsSomething(const QString& folder)
{
    const QFileInfo info(folder);
    // A link counts as holding something whatever it points to. A missing folder holds nothing.
    return info.isSymLink() || (info.exists() && !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

bool exists(const QString& path)
{
    const QFileInfo info(path);
    // Also true for a dangling link, which QFileInfo::exists alone reports as absent.
    return info.exists() || info.isSymLink();
}

// Whether the file at the journal's place in the data folder came from the backup: it is no
// longer staged, and a station file of that name had first been moved aside.
bool movedInBeforeTheCrash(const RestoreFolders& f, const RestoreJournal& journal, const QString& file)
{
    if (exists(inside(f.staging, file)))
        return false;
    // A held name whose original never reached holding still has the station's own file in the
    // data folder.
    return !journal.held.contains(file) || exists(inside(f.holding, file));
}

QString rollBackAfterCrash(const RestoreFolders& f, const RestoreJournal& journal)
{
    // Removing first frees the names that the held files return to.
    for (const QString& file : journal.movedIn)
        if (movedInBeforeTheCrash(f, journal, file))
            QFile::remove(inside(f.data, file));
    QStringList stuck;
    for (const QString& name : journal.held)
        if (exists(inside(f.holding, name)) && !QFile::rename(inside(f.holding, name), inside(f.data, name)))
            stuck.append(name);
    flushFolder(f.data);
    // The journal stays, so the next start tries this rollback again.
    if (!stuck.isEmpty())
        return QStringLiteral("上次还原在替换文件时中断，这些原文件没能放回，仍在") + f.holding + QStringLiteral("：")
               + stuck.join(QStringLiteral("，"));
    // The journal goes first: a crash from here on leaves only copies to clear away.
    QFile::remove(f.journal);
    removeStagingFolder(f.staging);
    // rmdir removes the holding folder only once it is empty.
    QDir().rmdir(f.holding);
    return QStringLiteral("上次还原在替换文件时中断，已放回还原前的原文件，软件目录下的文件和还原前一样");
}

// After a finished swap the held originals are deleted with the staging copies. The journal goes
// last, so a crash part way through is cleared again at the next start.
void clearAway(const RestoreFolders& f)
{
    removeStagingFolder(f.staging);
    removeStagingFolder(f.holding);
    QFile::remove(f.journal);
}

} // namespace

RestoreFolders::RestoreFolders(const QString& dataFolder)
    : data(dataFolder), staging(inside(dataFolder, kStagingName)), holding(inside(dataFolder, kHoldingName)),
      journal(inside(dataFolder, RestoreJournal::kFileName))
{
}

void removeStagingFolder(const QString& folder)
{
    // A link is removed itself, so removeRecursively never follows it into its target.
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

QString swapInStagedFiles(const RestoreFolders& folders, const QStringList& staged)
{
    // An earlier restore cut off half way left the station's own files there.
    if (holdsSomething(folders.holding)) {
        removeStagingFolder(folders.staging);
        return QStringLiteral("上次还原留下的原文件还在，请先取回：") + folders.holding;
    }
    QString problem = swap(folders, staged);
    if (problem.isEmpty()) {
        // Success: the held originals and the journal are deleted.
        clearAway(folders);
        return problem;
    }
    // The swap has rolled back, so the journal no longer describes the folder.
    QFile::remove(folders.journal);
    removeStagingFolder(folders.staging);
    // After a failure whatever could not be put back stays there.
    if (!QDir().rmdir(folders.holding) && holdsSomething(folders.holding))
        problem += QStringLiteral("\n原文件在：") + folders.holding;
    return problem;
}

QString recoverUnfinishedRestore(const RestoreFolders& folders)
{
    if (const std::optional<RestoreJournal> journal = RestoreJournal::read(folders.journal)) {
        if (journal->stage == RestoreJournal::Stage::Swapping)
            return rollBackAfterCrash(folders, *journal);
        clearAway(folders);
        return QStringLiteral("上次还原在替换完文件后中断，已删除还原留下的文件，还原已完成");
    }
    // No journal and no staging: nothing was left unfinished, and the result is "".
    if (!exists(folders.staging))
        return QString();
    removeStagingFolder(folders.staging);
    return QStringLiteral("上次还原在复制备份时中断，软件目录下的文件没有改动，已删除复制了一半的备份");
}

} // namespace tov
