#pragma once

#include "history/history_store.h"
#include "history/play_recorder.h"

namespace tov {

class DataFolder;
class MessageLog;
class PlayQueue;
struct RunningTask;
namespace platform {
class MediaPlayer;
struct Platform;
} // namespace platform

// The play history: what ran on the station, recorded as it runs and kept in the data folder.
class HistoryParts {
public:
    // 【CONTROL】.ini: how many days of rows are kept.
    static inline const QString kSection = QStringLiteral("history");
    static inline const QString kKeptDaysKey = QStringLiteral("keepDays");

    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MessageLog& log;
        const RunningTask& running;
        const PlayQueue& queue;
        platform::MediaPlayer& mainPlayer;
        const platform::MediaPlayer& backgroundPlayer;
    };
    explicit HistoryParts(const Uses& uses);

    void load();

    HistoryStore store;
    PlayRecorder recorder;

private:
    QString controlFile_;
};

} // namespace tov
