#pragma once

#include <QString>
#include <QStringList>

namespace tov {

// The station's data files: "*.ini" and "*.txt" (letter case aside).
bool isDataFileName(const QString& name);

// The data files of a folder tree, as paths relative to root with "/" between the parts: in
// each folder its "*.ini" files, then its "*.txt" files, then its sub-folders, each by name.
// Only ordinary files count; names beginning with "." are skipped, and a symbolic link is
// never followed, so the search stays inside root.
struct DataFileTree {
    QStringList files;
    // What looks like data but was left out, "relative path：reason": a link named like a
    // data file or standing for a folder, a data file or folder whose name is not UTF-8.
    QStringList skipped;
};
DataFileTree searchDataFiles(const QString& root);
QStringList findDataFiles(const QString& root);

} // namespace tov
