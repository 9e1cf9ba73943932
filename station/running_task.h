#pragma once

#include <QString>
#include <QStringList>

class QTime;

namespace tov {

// The timed task that runs now, shared by the scheduler tick (which starts and ends it) and
// the play queue (whose ended items it counts, and whose operator may cancel its end).
struct RunningTask {
    QString startText; // start text of the task started last; "" when none runs
    QString endText;   // "HH:mm:ss" of its timed end; "" when no timed end applies
    bool songCountOn = false;
    int songLimit = 0;
    int songCount = 0;
    // Its name: the task table finds its row by it through any sort or reload.
    QString taskName;
    // The list "立即播放" put into the play queue; it plays until the queue holds something else.
    QStringList playedNow;

    // A task holds the playback: a timed task between its start and its end, or a task played
    // with "立即播放" whose list is still in the play queue. Advertising never starts over it.
    bool taskPlays(const QStringList& queueItems) const
    {
        return !taskName.isEmpty() || (!playedNow.isEmpty() && queueItems == playedNow);
    }

    // An item of the play queue ended at now: once songLimit items have ended, the task ends
    // at the next scheduler tick.
    void itemEnded(const QTime& now);
};

} // namespace tov
