#pragma once

#include <QString>

namespace tov {

// The timed task that runs now, shared by the scheduler tick (which starts and ends it) and
// the play queue (which counts its items and may end it early).
struct RunningTask {
    QString curStartText; // start text of the task started last; "" when none runs
    QString curEndText;   // "HH:mm:ss" of its timed end; "" when no timed end applies
    bool songCountOn = false;
    int songLimit = 0;
    int songCount = 0;
};

} // namespace tov
