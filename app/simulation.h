#pragma once

#include "platform/loudness.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

namespace tov {

struct SimulationRequest {
    QDateTime from;
    QDateTime until;
    QString dataDir;
    bool answerYes = false;
    // How long a media file plays, so that a simulated day of real media lasts as long as
    // the media; 0 when it cannot be told.
    std::function<double(const QString& path)> durationOf;
    // The media files' loudness and that of speech per voice and rate, for the gains of a plan;
    // none: nothing is measured.
    platform::LoudnessLevels* loudness = nullptr;
    std::function<std::optional<platform::LoudnessLevel>(const QString& voice, int rate)> speechLevelOf;
    // What an existing file plays when its length cannot be told.
    static constexpr double kUnknownLengthSeconds = 180;
};

// Runs the station on simulated time from `from` to `until` without windows or sound and
// writes every event as a JSON line. Returns the process exit code.
int runSimulation(const SimulationRequest& request, QIODevice& out);

// Runs the station's day on simulated time, as --simulate does, and prints what it ran as
// plan lines (or JSON lines), in the order they start, after the day's stop day or working hours.
int printDayPlan(const SimulationRequest& request, bool json, QIODevice& out);

} // namespace tov
