/*
 * Returns a media length, probing only for streams, non-regular files, or files whose size or
 * modification time no longer match the remembered entry.
 */
#include "media/duration_cache.h"

#include <QFileInfo>

namespace tov {

double DurationCache::secondsOf(const QString& path)
{
    if (path.contains(QLatin1String("://")))
        return probe_(path);
    const QFileInfo file(path);
    if (!file.isFile())
        return probe_(path);
    const qint64 size = file.size();
    const QDateTime modified = file.lastModified();
    const auto found = known_.constFind(path);
    if (found != known_.cend() && found->size == size && found->modified == modified)
        return found->seconds;
    const double seconds = probe_(path);
    // Replaces any older entry for the path.
    known_.insert(path, {size, modified, seconds});
    return seconds;
}

} // namespace tov
