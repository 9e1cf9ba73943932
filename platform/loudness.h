#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tov::platform {

// A sound's integrated loudness and true peak.
struct LoudnessLevel {
    double integratedLufs = 0;
    double truePeakDbtp = 0;
};

// Headroom kept for the peaks between samples, which a loudspeaker's converter makes audible.
constexpr double kHighestTruePeakDbtp = -1;

// The gain in dB that brings a sound at level to targetLufs, lowered where its true peak would
// rise above kHighestTruePeakDbtp.
double evenedGainDb(const LoudnessLevel& level, double targetLufs);

// What the station knows of its media files' loudness, each file measured once.
class LoudnessLevels {
public:
    virtual ~LoudnessLevels() = default;
    // Nothing for a file not measured yet (it is measured for next time), a stream, or a
    // file without sound.
    virtual std::optional<LoudnessLevel> levelOf(const QString& path) = 0;
    // Files the station is going to play, measured ahead of their time.
    virtual void measureAhead(const QStringList& paths) = 0;
};

} // namespace tov::platform
