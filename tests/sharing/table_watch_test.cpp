/*
 * Checks TableWatch on a real temporary folder with a simulated clock. It signals replaced with
 * the names of station tables that changed and then stayed unchanged for kStillMs. Files under the
 * sync tool's temporary names and files that are not station tables are not reported. A table that
 * arrives unreadable gets one log line, and the last good table is put back. WatchedFolder
 * declares clock, trace, log and watch in that order, because each is built from the ones before
 * it.
 */
#include "sharing/table_watch.h"

#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "station/message_log.h"
#include "store/ini_file.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// A watched folder on simulated time; the file system itself is real.
struct WatchedFolder {
    WatchedFolder()
    {
        // The song table exists before the watch starts, so the watch begins from it and does not
        // report it as a change.
        put(u"【SONG】.ini"_s, "[FileInfo1]\r\nName=A\r\n");
        watch.start();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The old file is removed first, because QFile::rename does not overwrite an existing file.
    void arrive(const QString& name, const QByteArray& bytes) const
    {
        const QString temporary = u".syncthing."_s + name + u".tmp"_s;
        put(temporary, bytes);
        QFile::remove(path(name));
        ASSERT_TRUE(QFile::rename(path(temporary), path(name)));
    }
    // Everything told while the clock runs ms on.
    QStringList toldWithin(qint64 ms)
    {
        QStringList told;
        const auto c = QObject::connect(&watch, &TableWatch::replaced, [&](const QStringList& names) { told += names; });
        clock.advanceBy(ms);
        QObject::disconnect(c);
        return told;
    }

    QTemporaryDir dir;
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(8, 0))};
    platform::Trace trace{clock};
    MessageLog log{dir.filePath(u"【PLAYLOG】.txt"_s), clock, trace};
    TableWatch watch{dir.path(), clock, log};
};

TEST(TableWatch, whatASyncToolDoesToTheFolderIsToldOnlyWhenATableSettled)
{
    const struct {
        const char* what;
        std::function<void(WatchedFolder&)> change;
        QStringList told;
    } cases[] = {
        {"a table renamed into place",
         [](WatchedFolder& t) { t.arrive(u"【SONG】.ini"_s, "[FileInfo1]\r\nName=B\r\n"); }, {u"【SONG】.ini"_s}},
        {"a new task file", [](WatchedFolder& t) { t.arrive(u"早间.ini"_s, "[歌曲]\r\n"); }, {u"早间.ini"_s}},
        {"a removed table", [](WatchedFolder& t) { QFile::remove(t.path(u"【SONG】.ini"_s)); }, {u"【SONG】.ini"_s}},
        {"temporary files being fetched",
         [](WatchedFolder& t) {
             t.put(u".syncthing.【TTS】.ini.tmp"_s, "[TTS1]\r\n");
             t.put(u"~syncthing~【SCROLL】.ini.tmp"_s, "[Scroll1]\r\n");
         },
         {}},
        {"a file that is no table of the station", [](WatchedFolder& t) { t.put(u"notes.txt"_s, "x"); }, {}},
    };
    for (const auto& c : cases) {
        WatchedFolder t;
        c.change(t);
        // Three look intervals give a change time to settle and be reported. An empty second
        // window shows that each change is reported once.
        EXPECT_EQ(t.toldWithin(TableWatch::kLookIntervalMs * 3), c.told) << c.what;
        EXPECT_EQ(t.toldWithin(TableWatch::kLookIntervalMs * 3), QStringList()) << c.what << ": told twice";
    }
}

TEST(TableWatch, aFileStillBeingWrittenIsToldOnceAfterItsLastChange)
{
    WatchedFolder f;
    QStringList told;
    QObject::connect(&f.watch, &TableWatch::replaced, [&](const QStringList& names) { told += names; });
    f.put(u"【SONG】.ini"_s, "[FileInfo1]\r\nName=B\r\n");
    // Each rewrite comes kStillMs/2 after the last one, so the file is never still for kStillMs
    // and nothing is reported while the writes go on.
    f.watch.look();
    for (int i = 0; i < 4; ++i) {
        f.clock.advanceBy(TableWatch::kStillMs / 2);
        f.put(u"【SONG】.ini"_s, "[FileInfo1]\r\nName=B\r\nTime=0" + QByteArray::number(i) + ":00:00\r\n");
        f.watch.look();
    }
    EXPECT_TRUE(told.isEmpty());
    // Once the file has stayed unchanged for kStillMs plus a margin, it is reported exactly once.
    f.clock.advanceBy(TableWatch::kStillMs + 200);
    EXPECT_EQ(told, QStringList{u"【SONG】.ini"_s});
}

TEST(TableWatch, aTableThatArrivesBrokenLeavesTheLastGoodOneInForceWithOneLogLine)
{
    WatchedFolder f;
    // The explicit length of 13 keeps the embedded zero bytes that a plain literal would cut off.
    f.arrive(u"【SONG】.ini"_s, QByteArray("\0\0\xff\xfe garbage", 13));
    EXPECT_EQ(f.toldWithin(TableWatch::kLookIntervalMs * 3), QStringList());
    EXPECT_EQ(f.log.text().count(u"不是可读的表"_s), 1);
    IniFile table;
    table.setPath(f.path(u"【SONG】.ini"_s));
    // The broken table is not reported, and the file on disk reads Name=A again, the last good
    // table.
    EXPECT_EQ(table.readString(u"FileInfo1"_s, u"Name"_s), u"A"_s);

    // A good table after the broken one is reported, and it does not add a second log line.
    f.arrive(u"【SONG】.ini"_s, "[FileInfo1]\r\nName=B\r\n");
    EXPECT_EQ(f.toldWithin(TableWatch::kLookIntervalMs * 3), QStringList{u"【SONG】.ini"_s});
    EXPECT_EQ(table.readString(u"FileInfo1"_s, u"Name"_s), u"B"_s);
    EXPECT_EQ(f.log.text().count(u"不是可读的表"_s), 1);
}

} // namespace
} // namespace tov::test
