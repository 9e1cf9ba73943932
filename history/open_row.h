/*
 * Counts a running row's play time with pauses left out: runningSinceMs_ holds the start of the
 * current run, or -1 while paused, and playedMs_ holds what earlier runs added up to. Pausing
 * twice keeps the total, since a paused row adds nothing. closed returns a finished copy and
 * leaves this row as it was.
 */
#pragma once

#include "history/play_record.h"

namespace tov {

// A row whose item still runs: it counts the milliseconds played, pauses left out.
class OpenRow {
public:
    OpenRow(PlayRecord row, qint64 nowMs) : row_(std::move(row)), runningSinceMs_(nowMs) {}

    PlayRecord& row() { return row_; }
    const PlayRecord& row() const { return row_; }
    bool paused() const { return runningSinceMs_ < 0; }
    qint64 playedMs(qint64 nowMs) const { return playedMs_ + (paused() ? 0 : nowMs - runningSinceMs_); }

    void pause(qint64 nowMs)
    {
        playedMs_ = playedMs(nowMs);
        runningSinceMs_ = -1;
    }
    void resume(qint64 nowMs)
    {
        if (paused())
            runningSinceMs_ = nowMs;
    }
    PlayRecord closed(const QDateTime& now, const QString& outcome) const
    {
        PlayRecord done = row_;
        done.end = now;
        // Rounds to the nearest second: 1499 ms gives 1, 1500 ms gives 2.
        done.seconds = (playedMs(now.toMSecsSinceEpoch()) + 500) / 1000;
        done.outcome = outcome;
        return done;
    }

private:
    PlayRecord row_;
    qint64 playedMs_ = 0;
    qint64 runningSinceMs_;
};

} // namespace tov
