#pragma once

#include "history/history_database.h"
#include "history/play_record.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tov {

// Writes the play history from a thread of its own, so the user-interface thread never
// waits on the disk: it only hands over rows.
class HistoryWriter {
public:
    // tell is called on the writer's thread with a line for the message log.
    HistoryWriter(QString path, std::function<void(const QString&)> tell);
    // Writes what was handed over, then ends.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    void write(const QList<PlayRecord>& rows);
    void removeStartedBefore(const QDateTime& limit);
    // Until everything handed over has been tried.
    void waitUntilWritten();

    // Rows kept for a later try while the disk refuses them; the oldest go beyond this.
    static constexpr qsizetype kMaxUnwritten = 100000;

private:
    void run();
    void writeOut(QList<PlayRecord>& rows, std::optional<QDateTime> limit);
    bool ensureOpen();
    void moveAside();
    void tellOnce(const QString& what);

    const QString path_;
    const std::function<void(const QString&)> tell_;
    HistoryDatabase db_;
    bool told_ = false; // a failure is said once until a write succeeds again

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    QList<PlayRecord> handed_;
    std::optional<QDateTime> pruneBefore_;
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace tov
