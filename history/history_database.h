#pragma once

#include "history/play_filter.h"
#include "history/play_record.h"

#include <QList>
#include <QString>

#include <functional>

struct sqlite3;

namespace tov {

// Times played and seconds of one name of one kind.
struct PlayTotal {
    QString kind;
    QString name;
    qint64 times = 0;
    qint64 seconds = 0;
};

// The play history's SQLite file. Used by one thread at a time.
class HistoryDatabase {
public:
    enum class Opened { Ok, NotADatabase, Failed };

    HistoryDatabase() = default;
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    // Read-only opens create nothing: a report leaves the folder as it is.
    Opened open(const QString& path, bool readOnly = false);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // The last failure in SQLite's words.
    const QString& error() const { return error_; }

    // One transaction: all rows or none.
    bool insert(const QList<PlayRecord>& rows);
    bool removeStartedBefore(const QDateTime& limit);

    // Rows that started in [from, until), oldest first; each is handed over as it is read.
    bool forEachRow(const QDateTime& from, const QDateTime& until, const std::function<void(const PlayRecord&)>& take);
    // The filter's rows in start order after the given one, at most limit of them (all when
    // negative); each with its key, from which the next page goes on.
    bool forEachRow(const PlayFilter& filter, const PlayRowKey& after, qint64 limit,
                    const std::function<void(const PlayRecord&, const PlayRowKey&)>& take);
    // Per kind and name, most seconds first.
    QList<PlayTotal> totals(const QDateTime& from, const QDateTime& until);
    QList<PlayTotal> totals(const PlayFilter& filter);

private:
    bool run(const char* sql);
    bool addGainColumn();
    bool fail();

    sqlite3* db_ = nullptr;
    QString error_;
};

} // namespace tov
