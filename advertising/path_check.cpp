#include "advertising/path_check.h"

#include <QFileInfo>

namespace tov {

QStringList keepExistingEntries(const QStringList& entries)
{
    QStringList kept;
    for (const QString& entry : entries)
        if (entry.trimmed().toLower().startsWith(QLatin1String("mms")) || (!entry.isEmpty() && QFileInfo::exists(entry)))
            kept.append(entry);
    return kept;
}

} // namespace tov
