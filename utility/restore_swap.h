#pragma once

#include <QString>
#include <QStringList>

namespace tov {

// Where a restore keeps its files inside the data folder, hidden from every search of data
// files: the staged copies of the backup, the station's own files it moved aside, and the
// journal of the swap.
struct RestoreFolders {
    static inline const QString kStagingName = QStringLiteral(".还原暂存");
    static inline const QString kHoldingName = QStringLiteral(".还原前原文件");

    explicit RestoreFolders(const QString& dataFolder);
    QString data;
    QString staging;
    QString holding;
    QString journal;
};

// The last step of a restore: the data files at the top of the data folder make way for the
// staged copies of the backup, and every staged file whose place in the data folder tree is
// free (letter case aside) moves in. Files further down that exist stay as they were.
// Before the first file moves, a journal of the swap is flushed to disk, so that a crash
// leaves a folder the next start can put back (recoverUnfinishedRestore).
// Returns "" when done; otherwise what went wrong, with the data folder put back as it was.
// The staging folder is removed either way, the holding folder once it is empty; a holding
// folder left full by an earlier restore stops this one before anything moves.
QString swapInStagedFiles(const RestoreFolders& folders, const QStringList& staged);

// At start, before any data file is read: a restore cut off while it swapped files is rolled
// back (the station's own files put back), one cut off after the swap is finished, one cut
// off while it copied the backup has its copies removed. Returns the line for the message
// log; "" when no restore was left unfinished.
QString recoverUnfinishedRestore(const RestoreFolders& folders);

// Removes a staging folder of our own making; a link put in its place is only unlinked.
void removeStagingFolder(const QString& folder);

} // namespace tov
