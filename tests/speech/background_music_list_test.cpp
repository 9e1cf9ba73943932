/*
 * Tests the list of background music files. It checks how the list is saved to and read back from
 * its ini file, and how its move and remove commands change both the entries and the selected
 * index. A small fixture wraps a temporary folder and reads stored keys straight from the file, so
 * the tests check the stored layout and not only what the list reports.
 */
#include "speech/background_music_list.h"
#include "store/ini_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

// A temporary folder holding only the music list file; read() fetches one stored key directly from
// it.
struct MusicFolder {
    QString path() const { return dir.filePath(BackgroundMusicList::kFileName); }
    QString read(const char* key) const
    {
        IniFile ini;
        ini.setPath(path());
        return ini.readWhole(BackgroundMusicList::kSection, QString::fromLatin1(key));
    }
    QTemporaryDir dir;
};

// A longer list saved before must leave no entries behind the new ones.
TEST(BackgroundMusicList, savesTheWholeListInItsOrder)
{
    // Five entries are saved first, so the later shorter save has stale keys BG3 and BG4 to clear.
    MusicFolder folder;
    BackgroundMusicList earlier(folder.path());
    earlier.append({"/m/1.mp3", "/m/2.mp3", "/m/3.mp3", "/m/4.mp3", "/m/5.mp3"});
    ASSERT_TRUE(earlier.save());

    BackgroundMusicList list(folder.path());
    list.load();
    // Clearing after loading means the new save must replace the five loaded entries, not add to
    // them.
    list.clear();
    // A non-ASCII path over 120 characters long checks that long, non-Latin values survive the
    // save.
    const QString longPath = QStringLiteral("/音乐/") + QString(120, QLatin1Char('x')) + QStringLiteral(".mp3");
    list.append({"/m/b.mp3", longPath, "/m/a.mp3"});
    ASSERT_TRUE(list.save());

    // The count is 3 and BG3 reads empty, which proves the two leftover keys from the five-entry
    // save are gone.
    EXPECT_EQ(folder.read("BGCOUNT"), QStringLiteral("3"));
    EXPECT_EQ(folder.read("BG0"), QStringLiteral("/m/b.mp3"));
    EXPECT_EQ(folder.read("BG1"), longPath);
    EXPECT_EQ(folder.read("BG2"), QStringLiteral("/m/a.mp3"));
    EXPECT_EQ(folder.read("BG3"), QString());

    // A fresh list loads the same three entries in the same order.
    BackgroundMusicList again(folder.path());
    again.load();
    EXPECT_EQ(again.entries(), QStringList({"/m/b.mp3", longPath, "/m/a.mp3"}));
}

TEST(BackgroundMusicList, unreadableCountLeavesTheListEmpty)
{
    // The empty string stands for no count key at all. The second value is not a number. In both
    // cases the list stays empty even though BG0 exists.
    for (const char* count : {"", "drei"}) {
        MusicFolder folder;
        IniFile ini;
        ini.setPath(folder.path());
        ini.writeString(BackgroundMusicList::kSection, QStringLiteral("BG0"), QStringLiteral("/m/a.mp3"));
        // Writes the count key only when the string is non-empty.
        if (*count)
            ini.writeString(BackgroundMusicList::kSection, BackgroundMusicList::kCountKey, QString::fromLatin1(count));
        BackgroundMusicList list(folder.path());
        list.load();
        EXPECT_TRUE(list.entries().isEmpty()) << count;
    }
}

// One move case: the command to call, the index selected before, and the expected entries and
// selection after. An index of -1 means nothing is selected.
struct MoveCase {
    const char* name;
    int (BackgroundMusicList::*command)(int);
    int selected;
    QStringList after;
    int selectedAfter;
};

class MoveCommands : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveCommands, moveTheSelectedEntry)
{
    const MoveCase& c = GetParam();
    QTemporaryDir dir;
    BackgroundMusicList list(dir.filePath(BackgroundMusicList::kFileName));
    list.append({"a", "b", "c"});
    // Calls the command through its member pointer; its return value is the new selected index.
    EXPECT_EQ((list.*c.command)(c.selected), c.selectedAfter);
    EXPECT_EQ(list.entries(), c.after);
}

using L = BackgroundMusicList;
// Moves at the edges leave the order and selection unchanged. With no selection, every command
// leaves the list alone and returns -1. Removing the last entry selects the one before it (2
// becomes 1); removing the first keeps index 0.
INSTANTIATE_TEST_SUITE_P(
    BackgroundMusicList, MoveCommands,
    ::testing::Values(MoveCase{"upFromMiddle", &L::moveUp, 1, {"b", "a", "c"}, 0},
                      MoveCase{"upAtTop", &L::moveUp, 0, {"a", "b", "c"}, 0},
                      MoveCase{"downFromMiddle", &L::moveDown, 1, {"a", "c", "b"}, 2},
                      MoveCase{"downAtBottom", &L::moveDown, 2, {"a", "b", "c"}, 2},
                      MoveCase{"topFromBottom", &L::moveToTop, 2, {"c", "a", "b"}, 0},
                      MoveCase{"upWithoutSelection", &L::moveUp, -1, {"a", "b", "c"}, -1},
                      MoveCase{"topWithoutSelection", &L::moveToTop, -1, {"a", "b", "c"}, -1},
                      MoveCase{"removeLast", &L::remove, 2, {"a", "b"}, 1},
                      MoveCase{"removeFirst", &L::remove, 0, {"b", "c"}, 0},
                      MoveCase{"removeWithoutSelection", &L::remove, -1, {"a", "b", "c"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tov::testing
