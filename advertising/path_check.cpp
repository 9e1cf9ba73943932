/*
 * Filters an advertising list down to stream addresses and to entries whose file exists, resolving
 * each entry through mediaFile against the data folder.
 */
#include "advertising/path_check.h"

#include "store/media_path.h"

#include <QFileInfo>

namespace tov {

QStringList keepExistingEntries(const QStringList& entries, const DataFolder& folder)
{
    QStringList kept;
    // A stream address is kept without any disk check, while an empty entry is dropped.
    for (const QString& entry : entries)
        if (entry.trimmed().toLower().startsWith(QLatin1String("mms"))
            || (!entry.isEmpty() && QFileInfo::exists(mediaFile(folder, entry))))
            kept.append(entry);
    return kept;
}

} // namespace tov
