/*
 * Works out the gain that brings a measured sound to a target loudness without letting its true
 * peak pass the headroom limit.
 */
#include "platform/loudness.h"

#include <algorithm>

namespace tov::platform {

double evenedGainDb(const LoudnessLevel& level, double targetLufs)
{
    // The smaller of loudness correction and peak room wins: at -20 LUFS, peak -3 dBTP and target
    // -16, min(4, 2) gives 2 dB.
    return std::min(targetLufs - level.integratedLufs, kHighestTruePeakDbtp - level.truePeakDbtp);
}

} // namespace tov::platform
