/*
 * Tests the advertising store against its settings file on disk. Each test writes a file with
 * putText or putFile, or edits the store directly, then loads or saves. It then checks the
 * settings read back, the messages and read statuses the fixture collects, the bytes written, and
 * the modified flag. Together the tests cover reading numbers and lists, fixing out-of-range
 * values, the exact key order of a save, refused and failed saves, and the list-editing calls.
 */
#include "tests/advertising/advertising_folder.h"

#include "store/ini_file.h"
#include "store/regular_file.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;
using List = AdvertisingStore::List;

// Adds to the folder fixture a writer for a complete advertising file.
class AdvertisingFile : public AdvertisingFolder {
protected:
    // The file as the old program leaves it after a save, over the given lists.
    void putFile(const QStringList& pictures, const QStringList& music, const QString& extra = {})
    {
        // Sections are written in a fixed order. The insert video path points into the test
        // folder, and extra text goes after the settings section, ahead of the list counts.
        QString text = QStringLiteral("[InsertVideo]\nInsertVideoPath=%1\nPlayInterval=5\n[UpMoveSet]\nUpMovePath=\n"
                                      "UpMoveSpeed=7\nUpMoveLoopFrequency=0\n[设置]\n个性音量=80\n图片播放模式=1\n"
                                      "图片切换时间=15\n音乐模式=2\n播放音乐=0\n停播日期音乐静音=1\n")
                           .arg(path(QStringLiteral("插播.mp4")))
                       + extra;
        // Each count is taken from the list it heads, so the counts always agree with the entries.
        text += QStringLiteral("[图片文件数量]\n数量=%1\n[图片]\n").arg(pictures.size());
        for (int i = 0; i < pictures.size(); ++i)
            text += QStringLiteral("%1图片路径=%2\n").arg(i).arg(pictures[i]);
        text += QStringLiteral("[多媒体文件数量]\n多媒体数量=%1\n[歌曲]\n").arg(music.size());
        for (int i = 0; i < music.size(); ++i)
            text += QStringLiteral("%1歌曲名称=%2\n").arg(i).arg(music[i]);
        putText(advertising_file::kFileName, text.toUtf8().constData());
    }
};

TEST_F(AdvertisingFile, aCodePage936FileLoadsEverySettingAndDropsMissingEntriesButStreams)
{
    // picture and media give files that exist, while path alone names a file that is never made;
    // the missing entries are built that way.
    const QString one = picture(QStringLiteral("店铺图片一.bmp"));
    const QString two = picture(QStringLiteral("新品上市.bmp"));
    const QString song = media(QStringLiteral("促销音乐.mp3"));
    // The insert video file is made only so its path exists; the returned name is not needed.
    media(QStringLiteral("插播.mp4"));
    putFile({one, path(QStringLiteral("已删除.jpg")), two},
            {QStringLiteral("  MMS://radio.example/live"), path(QStringLiteral("不见了.mp3")), song});

    store.load();

    const AdvertisingSettings& s = store.settings();
    // Three pictures are listed and two are kept: the middle one, which does not exist, is dropped
    // when the file is read.
    EXPECT_EQ(s.pictures, (QStringList{one, two}));
    // The music list is checked before playing and saving, not when it is read.
    EXPECT_EQ(s.music, (QStringList{"MMS://radio.example/live", path(QStringLiteral("不见了.mp3")), song}));
    EXPECT_EQ(s.insertVideoPath, path(QStringLiteral("插播.mp4")));
    EXPECT_EQ(s.insertMinutes, "5");
    EXPECT_EQ(s.upMoveSpeed, "7");
    EXPECT_EQ(s.upMoveRuns, "0");
    EXPECT_EQ(s.volume, "80");
    EXPECT_EQ(s.pictureMode, 1);
    EXPECT_EQ(s.switchSeconds, "15");
    EXPECT_EQ(s.musicMode, 2);
    EXPECT_FALSE(s.playMusic);
    EXPECT_TRUE(s.muteOnStopDays);

    // Entries added by hand are not trimmed, unlike those read from the file. The check drops the
    // blank entry and the missing local file, and keeps streams whatever the case of their scheme.
    store.add(List::Music, {QStringLiteral("  mMs://blank.example/before"), QStringLiteral("  ")});
    store.checkMusicPaths();
    EXPECT_EQ(store.settings().music,
              (QStringList{"MMS://radio.example/live", song, QStringLiteral("  mMs://blank.example/before")}));
}

// A fresh station once refused its own first save: the switch time read as "0" while the
// window showed 10.
TEST_F(AdvertisingFile, aMissingFileEmptiesTheListsAndKeepsTheInitialNumbers)
{
    // The list added before the load must be emptied by loading with no file present.
    store.add(List::Pictures, {picture(QStringLiteral("a.bmp"))});
    store.load();
    const AdvertisingSettings& s = store.settings();
    // A default-built settings value stands as the reference for the numbers that a load with no
    // file must leave as they were.
    const AdvertisingSettings initial;
    EXPECT_TRUE(s.pictures.isEmpty());
    EXPECT_TRUE(s.music.isEmpty());
    EXPECT_EQ(s.switchSeconds, "10");
    EXPECT_EQ(s.volume, "50");
    // The defaults of 10 seconds and volume 50 must pass the range checks, so a fresh store can
    // save at once.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(s.insertMinutes, initial.insertMinutes);
    EXPECT_EQ(s.upMoveSpeed, initial.upMoveSpeed);
    EXPECT_EQ(s.upMoveRuns, initial.upMoveRuns);
    EXPECT_EQ(s.musicMode, initial.musicMode);
    EXPECT_TRUE(s.playMusic);
}

TEST_F(AdvertisingFile, unusableKeysLeaveTheirSettingAsItWas)
{
    // Each value here is damaged. A number with trailing text or leading spaces keeps its number,
    // so "75分" reads as 75 and " 20秒" as 20. An out-of-range mode, a non-number and an empty value
    // each leave the setting at its initial value.
    putText(advertising_file::kFileName,
            "[设置]\n个性音量=75分\n图片播放模式=2\n音乐模式=x\n播放音乐=\n图片切换时间= 20秒\n");
    store.load();
    const AdvertisingSettings& s = store.settings();
    EXPECT_EQ(s.volume, "75");
    EXPECT_EQ(s.switchSeconds, "20");
    EXPECT_EQ(s.pictureMode, 0);
    EXPECT_EQ(s.musicMode, 1);
    EXPECT_TRUE(s.playMusic);
}

// A count that disagrees with the entries listed once left a whole day without pictures or
// music, and a wild switch time went through, all without a word: the entries listed are
// read, the switch time is put into its range, and each file fault is told once.
TEST_F(AdvertisingFile, wrongCountsAndSwitchTimesAreCorrectedAndTold)
{
    const QString one = picture(QStringLiteral("一.bmp"));
    const QString two = picture(QStringLiteral("二.bmp"));
    const QString song = media(QStringLiteral("歌.mp3"));
    const QString lists = QStringLiteral("[图片]\n0图片路径=%1\n1图片路径=%2\n[歌曲]\n0歌曲名称=%3\n").arg(one, two, song);
    // Every case uses the same lists, two pictures and one song, and changes only the counts and
    // the switch time.
    const struct {
        const char* what;
        QString counts;
        QString switchTime;
        QString switchRead;
        QList<FileRead::Status> told;
    } cases[] = {
        {"counts that agree", "[图片文件数量]\n数量=2\n[多媒体文件数量]\n多媒体数量=1\n", "15", "15", {}},
        {"a picture count of -1", "[图片文件数量]\n数量=-1\n[多媒体文件数量]\n多媒体数量=1\n", "15", "15",
         {FileRead::CountMismatch}},
        {"a picture count of 0", "[图片文件数量]\n数量=0\n[多媒体文件数量]\n多媒体数量=1\n", "15", "15",
         {FileRead::CountMismatch}},
        {"a music count of -5", "[图片文件数量]\n数量=2\n[多媒体文件数量]\n多媒体数量=-5\n", "15", "15",
         {FileRead::CountMismatch}},
        {"a switch time of -10", "[图片文件数量]\n数量=2\n[多媒体文件数量]\n多媒体数量=1\n", "-10", "5",
         {FileRead::OutOfRange}},
        {"a switch time of 2147483648", "[图片文件数量]\n数量=2\n[多媒体文件数量]\n多媒体数量=1\n", "2147483648", "60",
         {FileRead::OutOfRange}},
    };
    // The listener gathers the statuses of each load in turn, and every case expects the listed
    // entries to be read whatever the counts say.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<FileRead::Status> told;
        setReadRefusalListener([&](const QString& file, FileRead::Status status) {
            EXPECT_EQ(file, adFile());
            told.append(status);
        });
        putText(advertising_file::kFileName,
                (u"[设置]\n图片切换时间="_s + c.switchTime + u"\n"_s + c.counts + lists).toUtf8().constData());
        store.load();
        // The listener is removed right after the load, so later loads cannot append to this
        // case's told.
        setReadRefusalListener({});
        EXPECT_EQ(store.settings().pictures, (QStringList{one, two}));
        EXPECT_EQ(store.settings().music, QStringList{song});
        // The switch time is clamped into 5 to 60: -10 reads as 5, and 2147483648, past the int
        // range, reads as 60.
        EXPECT_EQ(store.settings().switchSeconds, c.switchRead);
        EXPECT_EQ(told, c.told);
    }
}

TEST_F(AdvertisingFile, loadingAgainReplacesTheListsInsteadOfAppending)
{
    const QString one = picture(QStringLiteral("一.bmp"));
    const QString song = media(QStringLiteral("歌.mp3"));
    putFile({one}, {song});
    store.load();
    const AdvertisingSettings once = store.settings();
    // A second load of the same file must give settings equal to the first, not lists twice as
    // long.
    store.load();
    EXPECT_EQ(store.settings(), once);
    EXPECT_EQ(store.settings().pictures, QStringList{one});
}

// The expected text uses CRLF line ends and the exact key order. An empty picture list writes a
// count of 0 and no entries section.
TEST_F(AdvertisingFile, aSaveWritesExactlyTheKeysInTheirOrder)
{
    const QString one = picture(QStringLiteral("图一.bmp"));
    const QString two = picture(QStringLiteral("图二.bmp"));
    const QString three = picture(QStringLiteral("图三.bmp"));
    const QString song = media(QStringLiteral("歌.mp3"));
    struct Case {
        QStringList pictures;
        QString pictureLines;
    } cases[] = {
        {{one, two, three},
         QStringLiteral("[图片文件数量]\r\n数量=3\r\n[图片]\r\n0图片路径=%1\r\n1图片路径=%2\r\n2图片路径=%3\r\n")
             .arg(one, two, three)},
        {{}, QStringLiteral("[图片文件数量]\r\n数量=0\r\n")},
    };
    for (const Case& c : cases) {
        // Both lists are cleared in each case, because the same store is reused across the loop.
        store.clear(List::Pictures);
        store.clear(List::Music);
        store.add(List::Pictures, c.pictures);
        store.add(List::Music, {song, QStringLiteral("mms://live")});
        store.setMusicMode(0);
        store.setSwitchSeconds(QStringLiteral("5"));
        store.setVolume(QStringLiteral("0"));
        ASSERT_TRUE(store.save());
        const QString expected = QStringLiteral("[InsertVideo]\r\nInsertVideoPath=\r\nPlayInterval=0\r\n[UpMoveSet]\r\n"
                                                "UpMovePath=\r\nUpMoveSpeed=2\r\nUpMoveLoopFrequency=1\r\n[设置]\r\n"
                                                "个性音量=0\r\n图片播放模式=0\r\n图片切换时间=5\r\n音乐模式=0\r\n"
                                                "播放音乐=1\r\n停播日期音乐静音=0\r\n")
                                 + c.pictureLines
                                 + QStringLiteral("[多媒体文件数量]\r\n多媒体数量=2\r\n[歌曲]\r\n0歌曲名称=%1\r\n"
                                                  "1歌曲名称=mms://live\r\n")
                                       .arg(song);
        // The expected text goes through stored, so the comparison is made on the bytes as written
        // to disk.
        EXPECT_EQ(bytes(advertising_file::kFileName), stored(expected.toUtf8().constData())) << c.pictures.size();
    }
}

TEST_F(AdvertisingFile, theHiddenSettingsAndLongPathsSurviveALoadAndASave)
{
    // A folder name of 120 characters makes the stored path longer than 100 bytes, which the next
    // assertion checks.
    QDir().mkpath(path(QString(120, QLatin1Char('d'))));
    const QString deep = picture(QString(120, QLatin1Char('d')) + QStringLiteral("/很长的路径里的图片.bmp"));
    ASSERT_GT(stored(deep.toUtf8().constData()).size(), 100);
    putFile({deep}, {});
    store.load();
    ASSERT_EQ(store.settings().pictures, QStringList{deep});
    ASSERT_TRUE(store.save());
    IniFile ini;
    ini.setPath(adFile());
    // readWhole is used to read the full long value back from the saved file.
    EXPECT_EQ(ini.readWhole(QStringLiteral("图片"), QStringLiteral("0图片路径")), deep);
    // Both values come from putFile and have no other setter in this test; the save must carry
    // them over.
    EXPECT_EQ(ini.readString(QStringLiteral("设置"), QStringLiteral("播放音乐")), "0");
    EXPECT_EQ(ini.readString(QStringLiteral("设置"), QStringLiteral("停播日期音乐静音")), "1");
}

TEST_F(AdvertisingFile, aSaveRefusesAWrongSwitchTimeOrVolumeAndCorrectsTheBox)
{
    // A save accepts a switch time of 5 to 60 and a volume of 0 to 100. A refused value is reset
    // in its box to 10 or 50. The switch time is checked first: in the case "3", "101", only its
    // message appears and the volume is left at 101.
    struct Case {
        const char* seconds;
        const char* volume;
        const char* message; // "" when the save goes through
        const char* secondsAfter;
        const char* volumeAfter;
    } cases[] = {
        {"4", "50", "图片播放时间设置不正确！", "10", "50"},
        {"61", "50", "图片播放时间设置不正确！", "10", "50"},
        {"", "50", "图片播放时间设置不正确！", "10", "50"},
        {"5", "0", "", "5", "0"},
        {"60", "100", "", "60", "100"},
        {"30", "101", "音量设置不正确！", "30", "50"},
        {"30", "", "音量设置不正确！", "30", "50"},
        {"3", "101", "图片播放时间设置不正确！", "10", "101"},
    };
    for (const Case& c : cases) {
        // The file is removed first, so the existence check reflects this case's save alone.
        QFile::remove(adFile());
        messages.clear();
        hidden = 0;
        store.setSwitchSeconds(QString::fromUtf8(c.seconds));
        store.setVolume(QString::fromUtf8(c.volume));
        const bool saved = store.save();
        const QString context = QStringLiteral("%1 s, volume %2").arg(c.seconds, c.volume);
        const bool accepted = QByteArray(c.message).isEmpty();
        EXPECT_EQ(saved, accepted) << context.toStdString();
        EXPECT_EQ(messages, accepted ? QStringList() : QStringList{QString::fromUtf8(c.message)}) << context.toStdString();
        EXPECT_EQ(QFile::exists(adFile()), accepted) << context.toStdString();
        // hidden must go up exactly once for an accepted save and stay at 0 for a refused one.
        EXPECT_EQ(hidden, accepted ? 1 : 0) << context.toStdString();
        EXPECT_EQ(store.settings().switchSeconds, QString::fromUtf8(c.secondsAfter)) << context.toStdString();
        EXPECT_EQ(store.settings().volume, QString::fromUtf8(c.volumeAfter)) << context.toStdString();
    }
}

// An entry that cannot be stored (a file name with a line break) fails the write: one
// message, and the file before stays whole instead of half rewritten.
TEST_F(AdvertisingFile, aFailedWriteIsReportedOnceAndKeepsTheOldFile)
{
    const QString song = media(QStringLiteral("歌.mp3"));
    putFile({}, {song});
    const QByteArray before = bytes(advertising_file::kFileName);
    store.load();
    // The line break inside the file name is what makes this entry impossible to store.
    store.add(List::Pictures, {picture(QStringLiteral("坏\n名字.bmp"))});

    EXPECT_FALSE(store.save());
    EXPECT_EQ(messages, QStringList{AdvertisingStore::kWriteFailed});
    // The file must still hold exactly the bytes it had before the failed save.
    EXPECT_EQ(bytes(advertising_file::kFileName), before);
}

TEST_F(AdvertisingFile, everyEditMarksTheWindowModifiedUntilSavedOrReEdited)
{
    const QString a = picture(QStringLiteral("a.bmp"));
    const QList<std::pair<const char*, std::function<void()>>> edits{
        {"add", [&] { store.add(List::Pictures, {a}); }},
        {"remove", [&] { store.remove(List::Pictures, 0); }},
        {"clear", [&] { store.clear(List::Music); }},
        {"picture mode", [&] { store.setPictureMode(1); }},
        {"music mode", [&] { store.setMusicMode(2); }},
        {"switch time", [&] { store.setSwitchSeconds(QStringLiteral("9")); }},
        {"volume", [&] { store.setVolume(QStringLiteral("70")); }},
        {"insert minutes", [&] { store.setInsertMinutes(QStringLiteral("3")); }},
        {"up-move speed", [&] { store.setUpMoveSpeed(QStringLiteral("4")); }},
        {"up-move runs", [&] { store.setUpMoveRuns(QStringLiteral("2")); }},
        {"insert video", [&] { store.setInsertVideoPath(a); }},
        {"up-move path", [&] { store.setUpMovePath(QString()); }},
    };
    // enterEditingState clears the modified flag before each edit, so every edit is tested on its
    // own.
    for (const auto& [name, edit] : edits) {
        store.enterEditingState();
        ASSERT_FALSE(store.modified());
        edit();
        EXPECT_TRUE(store.modified()) << name;
    }
    store.setSwitchSeconds(QStringLiteral("10"));
    // The one save clears the flag and is counted once in previewStops.
    ASSERT_TRUE(store.save());
    EXPECT_FALSE(store.modified());
    EXPECT_EQ(previewStops, 1);
}

TEST_F(AdvertisingFile, listMovesKeepTheOthersInOrderAndStopAtTheEdges)
{
    struct Case {
        const char* command;
        int selected;
        QStringList after;
        int selectedAfter;
    } cases[] = {
        {"置顶", 2, {"c", "a", "b", "d"}, 0},
        {"上移", 2, {"a", "c", "b", "d"}, 1},
        {"下移", 2, {"a", "b", "d", "c"}, 3},
        {"上移", 0, {"a", "b", "c", "d"}, 0},
        {"下移", 3, {"a", "b", "c", "d"}, 3},
        {"置顶", -1, {"a", "b", "c", "d"}, -1},
    };
    // The list is rebuilt and the flag cleared in each case. Each move returns the new selection:
    // moves at the edges, or with no selection (-1), change nothing and return the selection as it
    // was.
    for (const Case& c : cases) {
        store.clear(List::Music);
        store.add(List::Music, {"a", "b", "c", "d"});
        store.enterEditingState();
        const QString command = QString::fromUtf8(c.command);
        const int moved = command == QStringLiteral("置顶")   ? store.moveToTop(List::Music, c.selected)
                          : command == QStringLiteral("上移") ? store.moveUp(List::Music, c.selected)
                                                                : store.moveDown(List::Music, c.selected);
        EXPECT_EQ(store.settings().music, c.after) << c.command << c.selected;
        EXPECT_EQ(moved, c.selectedAfter) << c.command << c.selected;
        // The flag is set only when the order actually changed.
        EXPECT_EQ(store.modified(), c.after != QStringList({"a", "b", "c", "d"})) << c.command << c.selected;
    }
}

TEST_F(AdvertisingFile, choosersAppendEveryPickedFileAndACancelChangesNothing)
{
    // Each chooser call takes the next set of files: the empty second set stands for a cancel,
    // which adds nothing.
    chosenFiles = {{path("x.bmp"), path("y.bmp")}, {}, {path("v.mp4")}};
    store.choosePictures();
    store.choosePictures();
    store.chooseInsertVideo();
    EXPECT_EQ(store.settings().pictures, (QStringList{path("x.bmp"), path("y.bmp")}));
    EXPECT_EQ(store.settings().insertVideoPath, path("v.mp4"));
    // v.mp4 is only named with path, never made, so the chosen video counts as missing.
    EXPECT_TRUE(AdvertisingStore::pathMissing(store.settings().insertVideoPath));
}

} // namespace
} // namespace tov::test
