#pragma once

#include "platform/loudness.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tov {

// Brings every item to one loudness before the station's own volumes act on it, while the
// option is on: a loud advert after a quiet song, or speech over music, is heard at one level.
class LoudnessEvening {
public:
    // levels: null where nothing can be measured; every item then plays at gain 0.
    explicit LoudnessEvening(platform::LoudnessLevels* levels) : levels_(levels) {}

    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }
    double targetLufs() const { return targetLufs_; }
    void setTargetLufs(double lufs) { targetLufs_ = lufs; }

    // The gain for an item: nothing while off, 0 for a file not measured yet.
    std::optional<double> gainOf(const QString& path) const;
    std::optional<double> gainOf(const std::optional<platform::LoudnessLevel>& level) const;
    // Files the station will play, measured ahead of their time while the option is on.
    void measureAhead(const QStringList& paths);

    // A gain as the trace shows it: dB to one decimal.
    static double shown(double gainDb);

private:
    platform::LoudnessLevels* levels_;
    bool on_ = false;
    double targetLufs_ = 0; // the options set it at load
};

} // namespace tov
