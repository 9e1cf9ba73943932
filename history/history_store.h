#pragma once

#include "history/history_writer.h"
#include "history/play_record.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <memory>

namespace tov {

class MessageLog;
namespace platform {
class Clock;
class Timer;
} // namespace platform

// The play history as the station keeps it: rows gathered on the user-interface thread and
// handed to the writer once a second, rows older than the kept span removed at midnight.
// While the store's writes stay in memory (a simulation) and where the file would lead out of
// the data folder, the rows stay in memory too.
class HistoryStore : public QObject {
    Q_OBJECT
public:
    static inline const QString kFileName = QStringLiteral("【播放记录】.db");
    static constexpr int kDefaultKeptDays = 400;
    static constexpr int kMemoryKeptDays = 1;
    static constexpr int kHandOverMs = 1000;

    struct Uses {
        platform::Clock& clock;
        MessageLog& log;
        QString folder;
    };
    explicit HistoryStore(const Uses& uses, QObject* parent = nullptr);
    ~HistoryStore() override;

    void load(int keptDays);
    void add(const PlayRecord& row);
    // Hands the gathered rows to the writer now: the computer is about to stop.
    void handOver();
    // Until the writer has tried every row handed over; rows not yet handed over stay.
    void waitUntilWritten();

    const QList<PlayRecord>& memoryRows() const { return memoryRows_; }
    QString path() const;

private:
    void onSecond();
    void removeOld();
    bool leadsOutOfFolder() const;

    Uses uses_;
    platform::Timer* handOverTimer_;
    std::unique_ptr<HistoryWriter> writer_;
    QList<PlayRecord> pending_;
    QList<PlayRecord> memoryRows_;
    int keptDays_ = kDefaultKeptDays;
    QDate prunedOn_;
};

} // namespace tov
