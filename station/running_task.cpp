/*
 * Counts the queue's ended items for the running task; reaching songLimit sets endText to the
 * current time.
 */
#include "station/running_task.h"

#include <QTime>

namespace tov {

void RunningTask::itemEnded(const QTime& now)
{
    const int ended = songCount + 1;
    if (songCountOn && ended < songLimit) {
        songCount = ended;
    } else if (songCountOn && !endText.isEmpty()) {
        songCountOn = false;
        songLimit = 0;
        songCount = 0;
        endText = now.toString(QStringLiteral("HH:mm:ss"));
    } else if (songCount > 12) {
        songCount = 0;
    }
}

} // namespace tov
