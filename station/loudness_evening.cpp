/*
 * Turns a measured loudness into a gain toward the target while the option is on; unmeasured files
 * get 0 dB.
 */
#include "station/loudness_evening.h"

#include <cmath>

namespace tov {

std::optional<double> LoudnessEvening::gainOf(const QString& path) const
{
    if (!on_)
        return std::nullopt;
    return gainOf(levels_ ? levels_->levelOf(path) : std::nullopt);
}

std::optional<double> LoudnessEvening::gainOf(const std::optional<platform::LoudnessLevel>& level) const
{
    if (!on_)
        return std::nullopt;
    return level ? platform::evenedGainDb(*level, targetLufs_) : 0.0;
}

void LoudnessEvening::measureAhead(const QStringList& paths)
{
    if (on_ && levels_)
        levels_->measureAhead(paths);
}

double LoudnessEvening::shown(double gainDb)
{
    // Adding 0.0 turns -0.0 into 0.0: e.g. -0.04 rounds to -0.0 and is shown as 0.
    return std::round(gainDb * 10) / 10 + 0.0; // never "-0"
}

} // namespace tov
