/*
 * Runs a whole simulated station on a data folder, with and without the sync tool's marker file,
 * and checks how it treats tables the sync tool replaces. A replaced table is read again within a
 * minute. A table still under a temporary name, or one that arrived broken, is ignored, with one
 * log line for the broken one. On a shared folder the station leaves every file as it arrived. The
 * helpers write the song table, task files and replacement tables through IniFile. SharedShop lays
 * out two tasks on long songs, and the plays reported by SimStation show what was played and when.
 */
#include "sharing/ignore_list.h"
#include "store/shared_folder.h"

#include "sim_station.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;
using testing::SimStation;

// start goes to the Time key and end goes to Duration, so Duration holds an end time, not a
// length.
struct Task {
    QString name;
    QString start;
    QString end;
};

// Creates an empty file and its folders. The ASSERT returns only from this helper, so the calling
// test goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The media task table as the head office's station writes it.
void writeTable(const QString& path, const QList<Task>& tasks)
{
    IniTable table;
    for (qsizetype i = 0; i < tasks.size(); ++i)
        table.addSection(u"FileInfo"_s + QString::number(i + 1)).entries = {
            {u"Name"_s, tasks[i].name},     {u"Time"_s, tasks[i].start}, {u"Duration"_s, tasks[i].end},
            {u"Type"_s, u"50"_s},           {u"Device"_s, u"每天"_s},    {u"Recurrence"_s, u"循环"_s},
            {u"Remind"_s, u"开"_s},         {u"Index"_s, QString::number(i + 1)},
            {u"IsSongs"_s, u"0"_s},         {u"SongsCtrlStop"_s, u"1"_s}};
    IniFile file;
    file.setPath(path);
    ASSERT_TRUE(file.writeTable(table));
}

// A task file with one media entry, stored under the key 0歌曲名称.
void writeTaskFile(const SimStation& sim, const QString& task, const QString& media)
{
    sim.writeIni(task + u".ini"_s, u"多媒体文件数量"_s, u"数量"_s, u"1"_s);
    sim.writeIni(task + u".ini"_s, u"歌曲"_s, u"0歌曲名称"_s, media);
}

// Each media file played on the main player, with the time it started.
QStringList plays(const SimStation& sim)
{
    QStringList found;
    for (const SimStation::Event& e : sim.eventsOf(u"play"_s))
        found << e.t.time().toString(u"HH:mm"_s) + u' ' + QFileInfo(e.fields.value(u"url"_s).toString()).fileName();
    return found;
}

// A folder shared by the sync tool, with task A playing a long song from 08:01 and task B
// due at 08:20.
struct SharedShop {
    // The marker is laid first so that the folder counts as shared from the start. Each song is
    // 7200 seconds long, so A's song is still playing at 08:20 when B is due.
    SharedShop()
    {
        touch(sim.file(SharedFolder::kSyncMarker));
        for (const QString song : {u"a.wav"_s, u"b.wav"_s}) {
            touch(sim.file(song));
            sim.durations[sim.file(song)] = 7200;
        }
        writeTaskFile(sim, u"A"_s, sim.file(u"a.wav"_s));
        writeTaskFile(sim, u"B"_s, sim.file(u"b.wav"_s));
        writeTable(sim.file(u"【SONG】.ini"_s), {{u"A"_s, u"08:01:00"_s, u"10:00:00"_s}, {u"B"_s, u"08:20:00"_s, u"09:00:00"_s}});
    }

    SimStation sim;
};

TEST(SharedFolderTables, aTableTheSyncToolReplacesTakesEffectWithinItsMinuteWhileTheItemPlaysOn)
{
    // The same table with B moved from 08:20 to 08:15, so a table read again before 08:15 shows up
    // as a play of b.wav at 08:15.
    const QList<Task> moved = {{u"A"_s, u"08:01:00"_s, u"10:00:00"_s}, {u"B"_s, u"08:15:00"_s, u"09:00:00"_s}};
    const struct {
        const char* what;
        std::function<void(SimStation&)> arrive;
        QStringList played;
        int logLines;
    } cases[] = {
        {"renamed over the table",
         [&](SimStation& sim) {
             // A temporary name, then a rename over the table, the way the sync tool brings a
             // file.
             const QString temporary = sim.file(u".syncthing.【SONG】.ini.tmp"_s);
             writeTable(temporary, moved);
             ASSERT_EQ(std::rename(QFile::encodeName(temporary), QFile::encodeName(sim.file(u"【SONG】.ini"_s))), 0);
         },
         {u"08:01 a.wav"_s, u"08:15 b.wav"_s}, 0},
        {"still under Syncthing's temporary names",
         [&](SimStation& sim) {
             // Files left under both temporary prefixes must not count as the table.
             writeTable(sim.file(u".syncthing.【SONG】.ini.tmp"_s), moved);
             writeTable(sim.file(u"~syncthing~【SONG】.ini.tmp"_s), moved);
         },
         {u"08:01 a.wav"_s, u"08:20 b.wav"_s}, 0},
        {"arrived broken",
         [&](SimStation& sim) {
             const QString temporary = sim.file(u".syncthing.【SONG】.ini.tmp"_s);
             QFile file(temporary);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // 64 zero bytes renamed into place: the station logs one line and keeps the table it
             // already had, so B still plays at 08:20.
             file.write(QByteArray(64, '\0'));
             file.close();
             ASSERT_EQ(std::rename(QFile::encodeName(temporary), QFile::encodeName(sim.file(u"【SONG】.ini"_s))), 0);
         },
         {u"08:01 a.wav"_s, u"08:20 b.wav"_s}, 1},
    };
    for (const auto& c : cases) {
        SharedShop shop;
        SimStation& sim = shop.sim;
        sim.start();
        // The new table arrives at 08:10, after A has started and before either of B's times, and
        // the day runs on to 08:25.
        sim.clock.runUntil(QDateTime(QDate(2026, 12, 14), QTime(8, 10)));
        c.arrive(sim);
        sim.clock.runUntil(QDateTime(QDate(2026, 12, 14), QTime(8, 25)));
        EXPECT_EQ(plays(sim), c.played) << c.what;
        EXPECT_EQ(sim.station->log().text().count(u"不是可读的表"_s), c.logLines) << c.what;
        // What is in force now is in force after any later reload too.
        sim.station->schedule().tasks.load(false);
        EXPECT_EQ(sim.station->schedule().tasks.rows().size(), 2) << c.what;
    }
}

// A relative media entry is taken from the data folder. An absolute one is used as it stands. Both
// must play the same full path.
TEST(SharedFolderTables, aMediaPathRelativeToTheDataFolderPlaysFromThere)
{
    const struct {
        const char* what;
        QString entry;
        QString file;
    } cases[] = {
        {"relative", u"media/早间广告.mp4"_s, u"media/早间广告.mp4"_s},
        {"absolute", QString(), u"music/早间.mp3"_s},
    };
    for (const auto& c : cases) {
        SimStation sim;
        const QString file = sim.file(c.file);
        touch(file);
        sim.durations[file] = 60;
        // An empty entry stands for the absolute case, where the full path itself is written.
        writeTaskFile(sim, u"A"_s, c.entry.isEmpty() ? file : c.entry);
        writeTable(sim.file(u"【SONG】.ini"_s), {{u"A"_s, u"08:01:00"_s, u"10:00:00"_s}});
        sim.start();
        sim.clock.runUntil(QDateTime(QDate(2026, 12, 14), QTime(8, 2)));
        ASSERT_FALSE(sim.eventsOf(u"play"_s).isEmpty()) << c.what;
        EXPECT_EQ(sim.eventsOf(u"play"_s).first().fields.value(u"url"_s).toString(), file) << c.what;
    }
}

// Writes a table beside the folder and renames it into place, as the sync tool does.
void arrive(const SimStation& sim, const QString& name, const IniTable& table)
{
    const QString temporary = sim.file(u"~syncthing~"_s + name + u".tmp"_s);
    IniFile file;
    file.setPath(temporary);
    ASSERT_TRUE(file.writeTable(table));
    ASSERT_EQ(std::rename(QFile::encodeName(temporary), QFile::encodeName(sim.file(name))), 0);
}

IniTable oneSection(const QString& section, const QList<QPair<QString, QString>>& entries)
{
    IniTable table;
    table.addSection(section).entries = entries;
    return table;
}

IniTable advertisingMusic(const QString& entry)
{
    IniTable table = oneSection(u"多媒体文件数量"_s, {{u"多媒体数量"_s, u"1"_s}});
    table.addSection(u"歌曲"_s).entries = {{u"0歌曲名称"_s, entry}};
    return table;
}

// For each table the station holds none of its entries at 08:10. The table arrives, and one minute
// later the station holds exactly one.
TEST(SharedFolderTables, everyTableTheSyncToolReplacesIsReadAgainWithinAMinute)
{
    const struct {
        QString name;
        IniTable table;
        // Returns how many entries of its table the station holds now.
        std::function<int(Station&)> count; // the entries the station holds
    } cases[] = {
        {u"【TTS】.ini"_s,
         oneSection(u"TTS1"_s, {{u"TTS_Name"_s, u"开门"_s}, {u"TTS_TimeStart"_s, u"09:30:00"_s}, {u"TTS_Index"_s, u"1"_s}}),
         [](Station& s) { return int(s.speech().store.tasks().size()); }},
        {u"【SCROLL】.ini"_s, oneSection(u"Scroll1"_s, {{u"content"_s, u"欢迎光临"_s}}),
         [](Station& s) { return int(s.subtitles().store.records().size()); }},
        {u"【IMAGE】.ini"_s, advertisingMusic(u"media/a.mp3"_s),
         [](Station& s) { return int(s.advertising().store.settings().music.size()); }},
        {u"【DATE】.ini"_s,
         oneSection(u"Holiday"_s, {{u"0Date"_s, u"2026-12-25"_s}}),
         [](Station& s) { return int(s.schedule().rules.stopDates().size()); }},
    };
    for (const auto& c : cases) {
        SharedShop shop;
        SimStation& sim = shop.sim;
        sim.start();
        sim.clock.runUntil(QDateTime(QDate(2026, 12, 14), QTime(8, 10)));
        ASSERT_EQ(c.count(*sim.station), 0) << c.name.toStdString();
        arrive(sim, c.name, c.table);
        sim.clock.runUntil(QDateTime(QDate(2026, 12, 14), QTime(8, 11)));
        EXPECT_EQ(c.count(*sim.station), 1) << c.name.toStdString();
    }
}

// Every file of the folder but the station's own, with its bytes and time.
QMap<QString, QPair<QByteArray, QDateTime>> sharedFiles(const QString& root)
{
    // The station's own patterns and the ignore file itself are left out, so only files the sync
    // tool carries are compared.
    const QStringList own = ignore_list::ownPatterns() << ignore_list::kFileName;
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    // Hidden is included so that dot-prefixed files are compared too.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        // Matches wildcards against the path relative to the root, so a pattern like TONE.wav
        // matches the file at the top of the folder.
        if (std::any_of(own.cbegin(), own.cend(), [&](const QString& p) {
                return QDir::match(p, name);
            }))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(name, {file.readAll(), QFileInfo(path).lastModified()});
    }
    return files;
}

// A hand-made folder the station would tidy up: tasks out of order with a gap and a number
// out of range, a speech task without two keys and with its rate out of range, a stop date
// in the past, no options file yet.
void layUntidyFolder(const SimStation& sim)
{
    // FileInfo1 and FileInfo3 leave a gap at 2. The later task comes first, and the earlier one
    // has volume 150.
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo1"_s, u"Name"_s, u"晚间"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo1"_s, u"Time"_s, u"18:00:00"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo1"_s, u"Duration"_s, u"19:00:00"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo1"_s, u"Device"_s, u"每天"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo1"_s, u"Remind"_s, u"开"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo3"_s, u"Name"_s, u"早间"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo3"_s, u"Time"_s, u"09:00:00"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo3"_s, u"Duration"_s, u"09:30:00"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo3"_s, u"Type"_s, u"150"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo3"_s, u"Device"_s, u"每天"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo3"_s, u"Remind"_s, u"开"_s);
    sim.writeIni(u"【TTS】.ini"_s, u"TTS2"_s, u"TTS_Name"_s, u"开门"_s);
    sim.writeIni(u"【TTS】.ini"_s, u"TTS2"_s, u"TTS_TimeStart"_s, u"09:30:00"_s);
    sim.writeIni(u"【TTS】.ini"_s, u"TTS2"_s, u"TTS_Rate"_s, u"99"_s);
    // The first stop date is already past on the day the test runs. The count of dates is written
    // last.
    sim.writeIni(u"【DATE】.ini"_s, u"Holiday"_s, u"0Date"_s, u"2026-01-01"_s);
    sim.writeIni(u"【DATE】.ini"_s, u"Holiday"_s, u"1Date"_s, u"2026-12-25"_s);
    sim.writeIni(u"【DATE】.ini"_s, u"The number of Date"_s, u"quantity"_s, u"2"_s);
}

TEST(SharedFolderTables, aDayOnASharedFolderLeavesEveryTableAsTheSyncToolBroughtIt)
{
    // Runs the same untidy folder twice: once shared, where no file may change, and once unshared,
    // where the tidied tables are written back.
    for (const bool shared : {true, false}) {
        SimStation sim;
        if (shared)
            touch(sim.file(SharedFolder::kSyncMarker));
        layUntidyFolder(sim);
        const auto before = sharedFiles(sim.dir.path());
        sim.start();
        sim.clock.runUntil(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        // The station works with the tidied tables either way.
        const QList<MediaTask>& rows = sim.station->schedule().tasks.rows();
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].name, u"早间"_s);
        EXPECT_EQ(rows[0].number.text(), u"1"_s);
        EXPECT_EQ(rows[0].volume.text(), u"100"_s);
        EXPECT_EQ(sim.station->schedule().rules.stopDates(), QStringList{u"2026-12-25"_s});
        if (shared)
            EXPECT_EQ(sharedFiles(sim.dir.path()), before);
        else
            EXPECT_NE(sharedFiles(sim.dir.path()), before);
    }
}

} // namespace
} // namespace tov::test
