/*
 * Checks that mediaFile joins a relative media entry to the data folder and cleans up "." and
 * "..", passes absolute paths and URLs with a scheme through unchanged, and keeps an empty entry
 * empty.
 */
#include "store/data_folder.h"
#include "store/media_path.h"

#include <gtest/gtest.h>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

TEST(MediaFile, aRelativeMediaPathIsTakenFromTheDataFolder)
{
    // The folder path only sets the base for joining; these cases only compare strings.
    const DataFolder folder(u"/srv/shop"_s);
    const struct {
        QString entry;
        QString file;
    } cases[] = {
        {u"media/早间广告.mp4"_s, u"/srv/shop/media/早间广告.mp4"_s},
        {u"./media/../a.mp3"_s, u"/srv/shop/a.mp3"_s},
        {u"/home/shop/music/one.mp3"_s, u"/home/shop/music/one.mp3"_s},
        {u"mms://radio.example/live"_s, u"mms://radio.example/live"_s},
        {u"http://radio.example/live"_s, u"http://radio.example/live"_s},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mediaFile(folder, c.entry), c.file) << c.entry.toStdString();
}

} // namespace
} // namespace tov::test
