#include "media/media_probe.h"
#include "media/mpv_player.h"
#include "tests/media/media_files.h"
#include "tests/media/player_watch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>

#include <sys/stat.h>

using tov::MpvOptions;
using tov::MpvPlayer;
using tov::platform::MediaPlayer;

namespace {

// Items that never finish opening: a FIFO without a writer, a folder, a device, and a
// stream whose server takes the connection but never answers (as a hung share does). Each
// becomes a broken item (ready, one error) and the next item plays; none holds the player
// (or the test, which its ctest timeout guards) up.
TEST(BlockingItems, anItemThatNeverOpensIsABrokenItemAndTheNextPlays)
{
    ASSERT_TRUE(mediaFiles().problem.isEmpty()) << mediaFiles().problem.toStdString();
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.mp3"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QTcpServer silent; // listens, and the kernel accepts for it; nobody ever answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString stream = QStringLiteral("http://127.0.0.1:%1/a.mp3").arg(silent.serverPort());

    const QString items[] = {stream, fifo, folder, QStringLiteral("/dev/zero")};
    MpvOptions options{QStringLiteral("null"), QStringLiteral("null"), {}};
    options.loadDeadlineMs = 2000;
    for (const QString& item : items) {
        SCOPED_TRACE(item.toStdString());
        MpvPlayer player(options);
        PlayerWatch watch(player);
        player.setURL(item);
        ASSERT_TRUE(watch.waitForError());
        EXPECT_EQ(player.playState(), MediaPlayer::Ready);
        EXPECT_EQ(watch.errors, 1);

        player.setURL(mediaFiles().stereoWav);
        EXPECT_TRUE(watch.waitForState(MediaPlayer::Playing)) << "the player goes on with the next item";
        EXPECT_EQ(watch.errors, 1);
        player.stop();
    }
}

TEST(BlockingItems, theDurationProbeDoesNotOpenWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(tov::probeDuration(fifo), tov::kCannotPlay);
    EXPECT_EQ(tov::probeDuration(dir.path()), tov::kCannotPlay);
}

} // namespace
