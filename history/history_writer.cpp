/*
 * Writes the rows handed over, and any prune request, to the history file on a thread of its own,
 * so the caller's thread never waits on the disk. write() and removeStartedBefore() only store the
 * request under mutex_ and wake the thread. run() takes everything waiting, writes it with the
 * lock released, and keeps failed rows in unwritten to try again at the next wake. busy_ and idle_
 * let waitUntilWritten() return only once nothing waits and no batch is being written. After one
 * failure is told, later failures are not told until a batch succeeds.
 */
#include "history/history_writer.h"

#include <QFile>

namespace tov {

HistoryWriter::HistoryWriter(QString path, std::function<void(const QString&)> tell)
    : path_(std::move(path)), tell_(std::move(tell)), thread_([this] { run(); })
{
}

HistoryWriter::~HistoryWriter()
{
    {
        const std::lock_guard lock(mutex_);
        // ending_ is set under the lock so the thread's wake predicate cannot miss it.
        ending_ = true;
    }
    wake_.notify_one();
    // The thread ends only after writing whatever was handed over before this point.
    thread_.join();
}

void HistoryWriter::write(const QList<PlayRecord>& rows)
{
    {
        const std::lock_guard lock(mutex_);
        handed_ += rows;
    }
    wake_.notify_one();
}

void HistoryWriter::removeStartedBefore(const QDateTime& limit)
{
    {
        const std::lock_guard lock(mutex_);
        // Only the latest limit is kept; a newer request replaces one not yet carried out.
        pruneBefore_ = limit;
    }
    wake_.notify_one();
}

void HistoryWriter::waitUntilWritten()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && handed_.isEmpty() && !pruneBefore_; });
}

void HistoryWriter::run()
{
    QList<PlayRecord> unwritten;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || !handed_.isEmpty() || pruneBefore_; });
        // The loop breaks only when nothing waits, so an ending writer still writes what remains.
        if (handed_.isEmpty() && !pruneBefore_)
            break; // ending, with nothing left
        // Rows left from a failed batch come first, followed by the new ones, so order is kept.
        unwritten += std::exchange(handed_, {});
        const std::optional<QDateTime> limit = std::exchange(pruneBefore_, std::nullopt);
        busy_ = true;
        // The lock is released during disk work, so write() never waits for it.
        lock.unlock();
        writeOut(unwritten, limit);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
    db_.close();
}

void HistoryWriter::writeOut(QList<PlayRecord>& rows, std::optional<QDateTime> limit)
{
    // The file comes with the first row: a folder where nothing has played stays as it is.
    if (rows.isEmpty() && !db_.isOpen() && !QFile::exists(path_))
        return;
    if (!ensureOpen()) {
        // When the file cannot be opened, the oldest rows beyond kMaxUnwritten are dropped; with
        // 10 over the cap, the first 10 go.
        if (rows.size() > kMaxUnwritten)
            rows.remove(0, rows.size() - kMaxUnwritten);
        return;
    }
    // Pruning runs before the insert and does not stop it when it fails.
    if (limit && !db_.removeStartedBefore(*limit))
        tellOnce(db_.error());
    if (rows.isEmpty())
        return;
    if (!db_.insert(rows)) {
        tellOnce(db_.error());
        if (rows.size() > kMaxUnwritten)
            rows.remove(0, rows.size() - kMaxUnwritten);
        // The connection may have given up on the file: open it again next time.
        db_.close();
        return;
    }
    rows.clear();
    // Success re-arms tellOnce, so the next failure is reported again.
    told_ = false;
}

bool HistoryWriter::ensureOpen()
{
    if (db_.isOpen())
        return true;
    HistoryDatabase::Opened opened = db_.open(path_);
    // Only a file that is not a database is moved aside, and the open is tried once more.
    if (opened == HistoryDatabase::Opened::NotADatabase) {
        moveAside();
        opened = db_.open(path_);
    }
    if (opened != HistoryDatabase::Opened::Ok)
        tellOnce(db_.error());
    return opened == HistoryDatabase::Opened::Ok;
}

// The unreadable file is kept for whoever wants to look at it; recording goes on in a new one.
void HistoryWriter::moveAside()
{
    QString aside;
    // Takes the first free number from 1: when suffix 1 exists, suffix 2 is used.
    for (int n = 1; aside.isEmpty() || QFile::exists(aside); ++n)
        aside = path_ + QStringLiteral(".损坏") + QString::number(n);
    const bool moved = QFile::rename(path_, aside);
    // The old log and shared-memory files are removed so the new file at the same path does not
    // start with them.
    for (const char* companion : {"-wal", "-shm"})
        QFile::remove(path_ + QLatin1String(companion));
    if (moved)
        tell_(QStringLiteral("播放记录文件无法打开，已改名为“%1”，另建新文件").arg(aside));
}

void HistoryWriter::tellOnce(const QString& what)
{
    if (told_)
        return;
    told_ = true;
    tell_(QStringLiteral("播放记录无法写入：%1（播放不受影响）").arg(what));
}

} // namespace tov
