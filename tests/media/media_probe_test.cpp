/*
 * Checks that probeDuration reports 2 s for the generated tone and video, and kCannotPlay for a
 * missing file and for random bytes.
 */
#include "media/media_probe.h"
#include "tests/media/media_files.h"

#include <gtest/gtest.h>

TEST(MediaProbe, durationOfMediaFiles)
{
    ASSERT_TRUE(mediaFiles().problem.isEmpty()) << mediaFiles().problem.toStdString();
    const struct {
        const char* name;
        QString path;
        double seconds;
    } cases[] = {
        {"a tone", mediaFiles().stereoWav, 2.0},
        {"a video", mediaFiles().video, 2.0},
        {"a missing file", mediaFiles().missing, tov::kCannotPlay},
        {"noise", mediaFiles().randomBytes, tov::kCannotPlay},
    };
    // The 0.1 tolerance applies to the kCannotPlay cases as well.
    for (const auto& c : cases)
        EXPECT_NEAR(tov::probeDuration(c.path), c.seconds, 0.1) << c.name;
}
