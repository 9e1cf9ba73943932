/*
 * Checks HistoryStore, which takes rows through add and hands them to a writer every kHandOverMs
 * of the simulated clock, which writes them to kFileName in the data folder. settle waits for the
 * writer and runs the event loop so its messages reach the MessageLog. The tests cover a folder
 * where nothing played, moving an unreadable file aside, a disk that refuses rows, keeping rows in
 * memory under WritesInMemory, and dropping rows older than the kept days at midnight. rowsOnDisk
 * reads the file back as a report would.
 */
#include "history/history_store.h"

#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "station/message_log.h"
#include "store/memory_writes.h"
#include "tests/history/history_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace tov {
namespace {

class HistoryStoreTest : public ::testing::Test {
protected:
    HistoryStore& load(int keptDays = 0)
    {
        // Replaces any store an earlier call made; keptDays goes on to HistoryStore::load.
        store = std::make_unique<HistoryStore>(HistoryStore::Uses{clock, log, dir.path()});
        store->load(keptDays);
        return *store;
    }
    QString dbPath() const { return dir.filePath(HistoryStore::kFileName); }

    PlayRecord startedNow(const QString& name) const
    {
        // Start and end are both the clock's current time, so the row lasts zero seconds.
        return {.start = clock.now(), .end = clock.now(), .kind = play_kind::kSubtitle, .name = name,
                .outcome = play_outcome::kPlayed};
    }

    // The writer's messages reach the log through the event loop.
    void settle()
    {
        store->waitUntilWritten();
        QCoreApplication::processEvents();
    }

    QStringList namesOnDisk() const
    {
        QStringList names;
        for (const PlayRecord& r : testing::rowsOnDisk(dbPath()))
            names << r.name;
        return names;
    }

    // Counts the times the words occur in the whole log text.
    int logLinesWith(const QString& words) const { return int(log.text().count(words)); }

    QTemporaryDir dir;
    // Members are built in order: clock before trace and log, which take it, and store last, so it
    // is destroyed before the log and clock it uses.
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    platform::Trace trace{clock};
    MessageLog log{dir.filePath(QStringLiteral("log.txt")), clock, trace};
    std::unique_ptr<HistoryStore> store;
};

TEST_F(HistoryStoreTest, rowsReachTheDiskWithTheNextSecondNotBefore)
{
    load();
    // A hand-over with nothing added must leave no file behind.
    clock.advanceBy(HistoryStore::kHandOverMs);
    settle();
    EXPECT_FALSE(QFile::exists(dbPath())) << "a folder where nothing played got a file";
    store->add(startedNow("one"));
    store->add(startedNow("two"));
    // The rows wait for the next hand-over, not for add.
    EXPECT_TRUE(namesOnDisk().isEmpty()) << "the user-interface thread handed rows over at once";
    clock.advanceBy(HistoryStore::kHandOverMs);
    settle();
    EXPECT_EQ(namesOnDisk(), QStringList({"one", "two"}));
    // A write that succeeds logs nothing.
    EXPECT_TRUE(log.text().isEmpty());
}

TEST_F(HistoryStoreTest, anUnreadableFileIsMovedAsideAndANewOneStarted)
{
    QFile broken(dbPath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // 5000 bytes of one value, which cannot be read as a database.
    broken.write(QByteArray(5000, '\x5a'));
    broken.close();

    load().add(startedNow("after"));
    clock.advanceBy(HistoryStore::kHandOverMs);
    settle();
    EXPECT_EQ(namesOnDisk(), QStringList({"after"}));
    // The unreadable file keeps its bytes under the suffix .损坏1, and the log names that new path
    // once.
    const QString aside = dbPath() + QStringLiteral(".损坏1");
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(5000, '\x5a'));
    EXPECT_EQ(logLinesWith(QStringLiteral("已改名为“%1”").arg(aside)), 1) << log.text().toStdString();
}

// The disk refuses the rows: playback never waits, the log says so once, and the rows kept
// meanwhile are written once the disk takes them again.
struct Refusal {
    const char* name;
    // When true the refusal begins before load, so even the first row is held back.
    bool fromTheStart; // else after a first row was written
    std::function<void(const QString& dbPath)> begin;
    std::function<void(const QString& dbPath)> end;
};

void noFileSizeLimit(const QString&)
{
    const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    // Raises the soft size limit back to unlimited, which the hard limit left unlimited by the
    // full case allows.
    setrlimit(RLIMIT_FSIZE, &none);
}

class HistoryRefusedTest : public HistoryStoreTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(HistoryRefusedTest, isSaidOnceAndTheRowsFollowLater)
{
    // Depending on fromTheStart, the refusal begins before the first row or after it was written.
    if (GetParam().fromTheStart)
        GetParam().begin(dbPath());
    load().add(startedNow("first"));
    clock.advanceBy(HistoryStore::kHandOverMs);
    settle();
    if (!GetParam().fromTheStart)
        GetParam().begin(dbPath());
    // Enough rows to need new pages of the file.
    for (int second = 0; second < 3; ++second) {
        for (int i = 0; i < 400; ++i)
            store->add(startedNow(QStringLiteral("refused %1 %2 ").arg(second).arg(i) + QString(60, u'字')));
        clock.advanceBy(HistoryStore::kHandOverMs);
        settle();
    }
    // Three hand-overs fail, but the log says so once.
    EXPECT_EQ(logLinesWith(QStringLiteral("播放记录无法写入")), 1) << log.text().toStdString();
    GetParam().end(dbPath());
    store->add(startedNow("last"));
    clock.advanceBy(HistoryStore::kHandOverMs);
    settle();
    const QStringList names = namesOnDisk();
    // 1 + 3 × 400 + 1 = 1202: every held row is written once the disk takes rows again.
    EXPECT_EQ(names.size(), 1 + 3 * 400 + 1);
    EXPECT_EQ(names.first(), QStringLiteral("first"));
    EXPECT_EQ(names.last(), QStringLiteral("last"));
}

INSTANTIATE_TEST_SUITE_P(
    Disk, HistoryRefusedTest,
    ::testing::Values(
        Refusal{"full", false,
                [](const QString& path) {
                    // No file may grow: the disk is full.
                    std::signal(SIGXFSZ, SIG_IGN);
                    // The soft limit is set to the file's present size, so it may not grow; the
                    // hard limit stays unlimited so noFileSizeLimit can lift it again.
                    const rlimit full{rlim_t(QFileInfo(path).size()), RLIM_INFINITY};
                    setrlimit(RLIMIT_FSIZE, &full);
                },
                noFileSizeLimit},
        Refusal{"unopenable", true,
                // The file's place is taken by a folder: it cannot even be opened.
                [](const QString& path) { QDir().mkdir(path); },
                [](const QString& path) { QDir().rmdir(path); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryStoreTest, aSimulationKeepsItsRowsInMemoryAndCreatesNoFile)
{
    // Built before load, so the store made under it keeps rows in memory.
    const WritesInMemory simulating;
    load().add(startedNow("simulated"));
    clock.advanceBy(HistoryStore::kHandOverMs);
    settle();
    ASSERT_EQ(store->memoryRows().size(), 1);
    EXPECT_EQ(store->memoryRows().first().name, QStringLiteral("simulated"));
    // No file of any kind appears in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "the folder was written";
}

// Rows older than the kept span go at midnight; in memory only the day before is kept, so a
// simulation of months does not grow without end.
TEST_F(HistoryStoreTest, rowsOlderThanTheKeptSpanGoAtMidnight)
{
    for (const bool simulating : {false, true}) {
        SCOPED_TRACE(simulating ? "in memory" : "on disk");
        std::optional<WritesInMemory> memory;
        // Only the simulated pass holds the WritesInMemory object, which lives until the end of
        // the pass.
        if (simulating)
            memory.emplace();
        // Drops the file of the pass before, so each pass starts without history.
        QFile::remove(dbPath());
        // Moves on to 09:00 of the next day, so each pass starts on a fresh date.
        clock.runUntil(QDateTime(clock.now().date().addDays(1), QTime(9, 0)));
        const QDate first = clock.now().date();
        // Two days kept.
        load(2).add(startedNow("day 1"));
        clock.runUntil(QDateTime(first.addDays(1), QTime(9, 0)));
        store->add(startedNow("day 2"));
        clock.runUntil(QDateTime(first.addDays(2), QTime(9, 0)));
        store->add(startedNow("day 3"));
        const auto names = [&] {
            settle();
            QStringList found;
            for (const PlayRecord& r : simulating ? store->memoryRows() : testing::rowsOnDisk(dbPath()))
                found << r.name;
            return found;
        };
        // At 23:59:59 of day 3 the file still holds day 1 within the two kept days, while memory
        // keeps only day 2 and day 3.
        clock.runUntil(QDateTime(first.addDays(2), QTime(23, 59, 59)));
        EXPECT_EQ(names(), simulating ? QStringList({"day 2", "day 3"}) : QStringList({"day 1", "day 2", "day 3"}));
        // One second past midnight day 1 leaves the file, and memory keeps day 3 only.
        clock.runUntil(QDateTime(first.addDays(3), QTime(0, 0, 1)));
        EXPECT_EQ(names(), simulating ? QStringList({"day 3"}) : QStringList({"day 2", "day 3"}));
        // The store goes before the memory object of this pass does, and the next load makes a new
        // one.
        store.reset();
    }
}

} // namespace
} // namespace tov
