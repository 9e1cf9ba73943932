/*
 * Runs the real station, its playback window and an mpv-backed main player on the X server, and
 * checks that the window goes from black to showing the test video. litShare measures how much of
 * a grabbed frame is lit. The test waits up to 10 s for playback to start and for more than half
 * of the window to light up.
 */
#include "app/station.h"
#include "display/ui/playback_window.h"
#include "media/mpv_player.h"
#include "platform/real_clock.h"
#include "platform/recording_system_services.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_speech_engine.h"
#include "tests/media/media_files.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>

using namespace tov;

namespace {

// Share of pixels that are not black.
double litShare(const QImage& image)
{
    qint64 lit = 0;
    // A pixel counts as lit when its grey level exceeds 16; a null image has no pixels and gives 0
    // without dividing by zero.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qGray(image.pixel(x, y)) > 16;
    return image.isNull() ? 0 : double(lit) / (qint64(image.width()) * image.height());
}

// The real station's playback window with the real main player, on the X server.
TEST(PlaybackWindowVideoTest, theMainPlayersVideoShowsInTheWindow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "video windows need an X server";
    // libmpv refuses to start unless the numeric locale is C.
    std::setlocale(LC_NUMERIC, "C");
    const MediaFiles& media = mediaFiles();
    // A non-empty problem stops the test and reports its text.
    ASSERT_TRUE(media.problem.isEmpty()) << media.problem.toStdString();

    QTemporaryDir dir;
    platform::RealClock clock;
    platform::Trace trace(clock);
    platform::ScriptedDialogs dialogs(&trace);
    platform::RecordingSystemServices system;
    MpvPlayerFactory players({QStringLiteral("null"), QStringLiteral("null"), {}}, {Station::kMainPlayer});
    platform::SimSpeechEngine speech(clock);
    platform::Platform platform{clock, dialogs, system, trace, players, speech};
    Station station(platform, DataFolder(dir.path()), false);
    PlaybackWindow window(station.displayParts(), station.mainPlayer(), station.folder().file(PlaybackWindow::kBackground));
    // The rect is set on the station's window state and the widget follows it, which is why the
    // grab is 320×240.
    station.playbackWindow().setRect({40, 40, 320, 240});
    station.display().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_LT(litShare(window.grab().toImage()), 0.01) << "black before anything plays";

    station.queue().addItems({media.video});
    station.queue().select(0);
    station.queue().playSelected();
    ASSERT_TRUE(QTest::qWaitFor([&] { return station.mainPlayer().playState() == platform::MediaPlayer::Playing; },
                                10000));
    double share = 0;
    // Grabs again and again until more than half the pixels are lit or 10 s pass; share keeps the
    // last value for the check below.
    QTest::qWaitFor([&] { return (share = litShare(window.grab().toImage())) > 0.5; }, 10000);
    // The test picture is colour bars over most of the frame, stretched over the window.
    EXPECT_GT(share, 0.5);
    EXPECT_EQ(window.grab().size(), QSize(320, 240));
}

} // namespace
