/*
 * Gathers the rows the recorder reports and lets the one-second timer hand them to a
 * HistoryWriter, which writes on its own thread. Once the clock's date changes, it drops rows
 * older than the kept span. load() chooses the mode: with a writer, rows go through pending_ into
 * the file; without one, they collect in memoryRows_ and only about a day of them is kept. Rows
 * added before load() have no writer yet and go to memory. The destructor hands over what is
 * pending.
 */
#include "history/history_store.h"

#include "platform/clock.h"
#include "station/message_log.h"
#include "store/memory_writes.h"

#include <QDir>
#include <QFileInfo>

namespace tov {

HistoryStore::HistoryStore(const Uses& uses, QObject* parent)
    : QObject(parent), uses_(uses),
      handOverTimer_(uses.clock.createTimer(QStringLiteral("tmrPlayHistory"), kHandOverMs, this))
{
    connect(handOverTimer_, &platform::Timer::timeout, this, &HistoryStore::onSecond);
}

HistoryStore::~HistoryStore() { handOver(); }

QString HistoryStore::path() const { return uses_.folder + QLatin1Char('/') + kFileName; }

// Only a symbolic link is checked. Its target's folder must be the data folder or lie inside it;
// the '/' added to root stops a sibling folder whose name merely starts with the root's name from
// passing.
bool HistoryStore::leadsOutOfFolder() const
{
    const QFileInfo file(path());
    if (!file.isSymLink())
        return false;
    const QString target = QFileInfo(file.symLinkTarget()).absolutePath();
    const QString root = QDir(uses_.folder).canonicalPath();
    return QDir(target).canonicalPath() != root && !QDir(target).canonicalPath().startsWith(root + QLatin1Char('/'));
}

void HistoryStore::load(int keptDays)
{
    // Zero or a negative value falls back to kDefaultKeptDays.
    keptDays_ = keptDays > 0 ? keptDays : kDefaultKeptDays;
    if (!writesKeptInMemory()) {
        if (leadsOutOfFolder()) {
            uses_.log.append(uses_.log.stamped(
                QStringLiteral("播放记录文件“%1”指向数据文件夹以外，本次运行的播放记录只留在内存中").arg(path())));
        } else {
            // The callback runs on the writer's thread, so the message is queued to this object's
            // thread before it touches the log.
            writer_ = std::make_unique<HistoryWriter>(path(), [this](const QString& line) {
                QMetaObject::invokeMethod(
                    this, [this, line] { uses_.log.append(uses_.log.stamped(line)); }, Qt::QueuedConnection);
            });
        }
    }
    // Today's date is set here, so the pruning below runs now and the next one runs at the first
    // tick of a new date.
    prunedOn_ = uses_.clock.now().date();
    removeOld();
    handOverTimer_->start();
}

void HistoryStore::add(const PlayRecord& row)
{
    if (writer_)
        pending_.append(row);
    else
        memoryRows_.append(row);
}

void HistoryStore::handOver()
{
    // std::exchange leaves pending_ empty, so each row is handed over once.
    if (writer_ && !pending_.isEmpty())
        writer_->write(std::exchange(pending_, {}));
}

void HistoryStore::waitUntilWritten()
{
    if (writer_)
        writer_->waitUntilWritten();
}

void HistoryStore::onSecond()
{
    handOver();
    const QDate today = uses_.clock.now().date();
    if (today != prunedOn_) {
        prunedOn_ = today;
        removeOld();
    }
}

void HistoryStore::removeOld()
{
    if (writer_) {
        // With 400 kept days, rows that started before midnight 400 days before today are removed
        // by the writer's thread.
        writer_->removeStartedBefore(QDateTime(prunedOn_.addDays(-keptDays_), QTime(0, 0)));
        return;
    }
    // Rows in memory serve the plan of the day just run; a simulation of months must not pile
    // them up.
    const QDateTime limit(prunedOn_.addDays(-kMemoryKeptDays), QTime(0, 0));
    // With kMemoryKeptDays at 1, rows that started before yesterday's midnight go.
    memoryRows_.removeIf([&limit](const PlayRecord& row) { return row.start < limit; });
}

} // namespace tov
