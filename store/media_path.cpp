/*
 * Gives a table's media entry as a path; relative entries are joined to the data folder and
 * cleaned.
 */
#include "store/media_path.h"

#include "store/data_folder.h"

#include <QDir>
#include <QRegularExpression>

namespace tov {

QString mediaFile(const DataFolder& folder, const QString& entry)
{
    // A scheme needs two or more characters, so "C:x" counts as relative.
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (entry.isEmpty() || QDir::isAbsolutePath(entry) || address.match(entry).hasMatch())
        return entry;
    return QDir::cleanPath(folder.file(entry));
}

} // namespace tov
