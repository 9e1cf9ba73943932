#pragma once

#include <QString>
#include <QStringList>

namespace tov {

// The station's data files: "*.ini" and "*.txt" (letter case aside).
bool isDataFileName(const QString& name);

// Every data file of the folder tree, as paths relative to root with "/" between the parts:
// in each folder its "*.ini" files, then its "*.txt" files, then its sub-folders, each by
// name. Only ordinary files count; names beginning with "." are skipped, and a symbolic
// link is never followed, so the search stays inside root.
QStringList findDataFiles(const QString& root);

} // namespace tov
