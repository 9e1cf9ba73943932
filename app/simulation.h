#pragma once

#include <QDateTime>
#include <QString>

class QIODevice;

namespace tov {

struct SimulationRequest {
    QDateTime from;
    QDateTime until;
    QString dataDir;
    bool answerYes = false;
};

// Runs the station on simulated time from `from` to `until` without windows or sound and
// writes every event as a JSON line. Returns the process exit code.
int runSimulation(const SimulationRequest& request, QIODevice& out);

} // namespace tov
