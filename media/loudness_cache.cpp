/*
 * Before reusing a measured level, checks the file's size and modification time. levelOf stamps
 * the path and returns the cached level while the stamp still matches. Otherwise it runs the meter
 * and stores its answer, an empty one included, under the new stamp.
 */
#include "media/loudness_cache.h"

#include <QFileInfo>

namespace tov {

std::optional<LoudnessCache::Stamp> LoudnessCache::stampOf(const QString& path)
{
    if (path.contains(QLatin1String("://")))
        return std::nullopt;
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt;
    return Stamp{file.size(), file.lastModified()};
}

const LoudnessCache::Known* LoudnessCache::find(const QString& path, const Stamp& stamp) const
{
    const auto found = known_.constFind(path);
    // A path cached under an older stamp gives null, so the caller measures again and remember
    // replaces that entry.
    return found != known_.cend() && found->stamp == stamp ? &*found : nullptr;
}

std::optional<platform::LoudnessLevel> LoudnessMeasuredAtOnce::levelOf(const QString& path)
{
    const std::optional<LoudnessCache::Stamp> stamp = LoudnessCache::stampOf(path);
    if (!stamp)
        return std::nullopt;
    if (const LoudnessCache::Known* known = cache_.find(path, *stamp))
        return known->level;
    const std::optional<platform::LoudnessLevel> level = meter_(path);
    cache_.remember(path, {*stamp, level});
    return level;
}

void LoudnessMeasuredAtOnce::measureAhead(const QStringList&) {}

} // namespace tov
