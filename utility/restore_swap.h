#pragma once

#include <QString>
#include <QStringList>

namespace tov {

// The last step of a restore: the data files at the top of the data folder make way for the
// staged copies of the backup, and every staged file whose place in the data folder tree is
// free (letter case aside) moves in. Files further down that exist stay as they were.
// Returns "" when done; otherwise what went wrong, with the data folder put back as it was.
// The staging folder is removed either way, the holding folder once it is empty; a holding
// folder left full by an earlier restore stops this one before anything moves.
QString swapInStagedFiles(const QString& dataFolder, const QString& staging, const QString& holding,
                          const QStringList& staged);

// Removes a staging folder of our own making; a link put in its place is only unlinked.
void removeStagingFolder(const QString& folder);

} // namespace tov
