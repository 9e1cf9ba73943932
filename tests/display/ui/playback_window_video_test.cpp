#include "app/station.h"
#include "display/ui/overlay_window.h"
#include "display/ui/playback_window.h"
#include "media/mpv_player.h"
#include "platform/real_clock.h"
#include "platform/recording_system_services.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_speech_engine.h"
#include "tests/media/media_files.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>

using namespace tov;

namespace {

// Share of pixels that are not black.
double litShare(const QImage& image)
{
    qint64 lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qGray(image.pixel(x, y)) > 16;
    return image.isNull() ? 0 : double(lit) / (qint64(image.width()) * image.height());
}

// What the X server shows of the window, mpv's own window inside it included.
QImage onScreen(const QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

// What the whole screen shows over the window's rectangle: the windows stacked over it too.
QImage screenOver(const QWidget& window)
{
    const QRect r = window.geometry();
    return window.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// The real station's playback window with the real main player, on the X server. The data
// folder is filled before the station starts.
struct VideoStation {
    explicit VideoStation(const std::function<void(const QString&)>& fillFolder = {})
    {
        if (fillFolder)
            fillFolder(dir.path());
        station = std::make_unique<Station>(platform, DataFolder(dir.path()), false);
        window = std::make_unique<PlaybackWindow>(station->displayParts(), station->mainPlayer(),
                                                  station->folder().file(PlaybackWindow::kBackground));
        station->displayParts().window.setRect({40, 40, 320, 240});
    }

    bool playVideo()
    {
        station->queue().addItems({mediaFiles().video});
        station->queue().select(0);
        station->queue().playSelected();
        return QTest::qWaitFor(
            [&] { return station->mainPlayer().playState() == platform::MediaPlayer::Playing; }, 10000);
    }

    QTemporaryDir dir;
    platform::RealClock clock;
    platform::Trace trace{clock};
    platform::ScriptedDialogs dialogs{&trace};
    platform::RecordingSystemServices system;
    MpvPlayerFactory players{{QStringLiteral("null"), QStringLiteral("null"), {}}};
    platform::SimSpeechEngine speech{clock};
    platform::Platform platform{clock, dialogs, system, trace, players, speech};
    std::unique_ptr<Station> station;
    std::unique_ptr<PlaybackWindow> window;
};

bool canShowVideo()
{
    std::setlocale(LC_NUMERIC, "C");
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

TEST(PlaybackWindowVideoTest, theMainPlayersVideoShowsInTheWindow)
{
    if (!canShowVideo())
        GTEST_SKIP() << "video windows need an X server";
    ASSERT_TRUE(mediaFiles().problem.isEmpty()) << mediaFiles().problem.toStdString();
    VideoStation rig;
    PlaybackWindow& window = *rig.window;
    rig.station->displayParts().display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_LT(litShare(onScreen(window)), 0.01) << "black before anything plays";

    ASSERT_TRUE(rig.playVideo());
    double share = 0;
    QTest::qWaitFor([&] { return (share = litShare(onScreen(window))) > 0.5; }, 10000);
    // The test picture is colour bars over most of the frame, stretched over the window.
    EXPECT_GT(share, 0.5);
    EXPECT_EQ(onScreen(window).size(), QSize(320, 240));
}

// The overlay window (here its logo) is a window of its own stacked over the playback
// window: the video that mpv draws beneath must not cover it.
TEST(PlaybackWindowVideoTest, theOverlayStaysOverThePlayingVideo)
{
    if (!canShowVideo())
        GTEST_SKIP() << "video windows need an X server";
    ASSERT_TRUE(mediaFiles().problem.isEmpty()) << mediaFiles().problem.toStdString();
    const QColor logoColour(250, 40, 200);
    const QRect logo(30, 20, 60, 40);
    VideoStation rig([&](const QString& folder) {
        QImage image(logo.size(), QImage::Format_RGB32);
        image.fill(logoColour);
        ASSERT_TRUE(image.save(folder + "/" + OverlayWindow::kLogo, "BMP"));
    });
    OverlayWindow overlay(rig.station->displayParts().overlay, rig.station->displayParts().upMove, rig.station->windows(),
                          rig.station->folder());
    overlay.follow(rig.window.get());
    ASSERT_TRUE(rig.station->displayParts().overlay.applyLogoOption(true, QString::number(logo.y()), QString::number(logo.x())));
    rig.station->displayParts().display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));

    ASSERT_TRUE(rig.playVideo());
    ASSERT_TRUE(QTest::qWaitFor([&] { return litShare(screenOver(*rig.window)) > 0.5; }, 10000))
        << "the video plays";
    // Let several frames pass: each one is drawn again beneath the overlay.
    QTest::qWait(500);
    const QImage screen = screenOver(*rig.window);
    int covered = 0;
    const QRect inner = logo.adjusted(2, 2, -2, -2);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            covered += screen.pixelColor(x, y) != logoColour;
    EXPECT_EQ(covered, 0) << "logo pixels covered by the video";
}

} // namespace
