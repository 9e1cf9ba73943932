/*
 * Checks OverlayWindow, built from the station's overlay options, its up-moving text, its windows
 * and its data folder. The logo is loaded from kLogo with its exact key colour made see-through
 * and is placed from the ini top and left values. Without compositing, the window mask is cut to
 * the logo and the clock. The clock sits at the top right of the followed playback widget.
 * UpMoveBox measures how far text must scroll, and the box shows and scrolls with UpMoveText.
 */
#include "display/ui/overlay_window.h"

#include "display/rtf_reader.h"
#include "display/ui/up_move_box.h"
#include "platform/x11_input.h"
#include "tests/sim_station.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QtMath>

#include <gtest/gtest.h>

namespace tov {
namespace {

using testing::SimStation;

const QString kControl = QStringLiteral("【CONTROL】.ini");
const QString kChecks = QStringLiteral("复选控制");

// The RTF is built at fs24, which is 12 points, with one \par per line; the text goes through
// toLatin1, so only Latin-1 text comes out as given.
RtfDocument lines(int count, const QString& text = QStringLiteral("Line"))
{
    QByteArray rtf = "{\\rtf1\\fs24 ";
    for (int i = 0; i < count; ++i)
        rtf += text.toLatin1() + "\\par ";
    return RtfReader::parse(rtf + "}");
}

TEST(OverlayWindow, keyColourPixelsOfTheLogoAreSeeThrough)
{
    SimStation sim;
    QImage logo(3, 1, QImage::Format_RGB32);
    // Pixel 0 is the exact key colour. Pixel 2 differs from it only by one in blue.
    logo.setPixel(0, 0, qRgb(128, 128, 128));
    logo.setPixel(1, 0, qRgb(255, 0, 0));
    logo.setPixel(2, 0, qRgb(128, 128, 129));
    ASSERT_TRUE(logo.save(sim.file(OverlayWindow::kLogo), "BMP"));
    sim.writeIni(kControl, kChecks, QStringLiteral("台标LOGO"), QStringLiteral("1"));
    // Top 5 and left 6 become the logo position (6, 5), with left as x and top as y.
    sim.writeIni(kControl, QStringLiteral("LOGO顶边"), QStringLiteral("LOGOTop"), QStringLiteral("5"));
    sim.writeIni(kControl, QStringLiteral("LOGO左边"), QStringLiteral("LOGOLeft"), QStringLiteral("6"));
    // The window is made after start(), once the station has read the logo options.
    Station& station = sim.start();

    OverlayWindow window(station.displayParts().overlay, station.displayParts().upMove, station.windows(), station.folder());
    const QImage shown = window.logo()->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(3, 1));
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "the key colour";
    EXPECT_EQ(shown.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(2, 0), qRgb(128, 128, 129)) << "only the exact key colour";
    EXPECT_EQ(window.logo()->pos(), QPoint(6, 5));
    EXPECT_TRUE(window.logo()->isVisibleTo(&window));
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("imgPicture"))->isVisibleTo(&window)) << "no PBG.JPG";

    // The arguments are shown, top and left. Passing false hides the logo while the window is
    // still open.
    station.displayParts().overlay.applyLogoOption(false, QStringLiteral("5"), QStringLiteral("6"));
    EXPECT_FALSE(window.logo()->isVisibleTo(&window));
}

// Without a compositing manager (bare Xvfb) a see-through window is drawn black, so the
// overlay is cut down to what it draws and the video stays visible around it.
TEST(OverlayWindow, withoutCompositingTheWindowIsCutToTheLogoAndTheClock)
{
    if (platform::x11WindowsComposited())
        GTEST_SKIP() << "windows are composited here";
    SimStation sim;
    QImage logo(4, 2, QImage::Format_RGB32);
    logo.fill(qRgb(128, 128, 128));
    logo.setPixel(1, 1, qRgb(255, 0, 0));
    // The logo's single red pixel is at (1, 1), and the rest is the key colour.
    ASSERT_TRUE(logo.save(sim.file(OverlayWindow::kLogo), "BMP"));
    sim.writeIni(kControl, kChecks, QStringLiteral("台标LOGO"), QStringLiteral("1"));
    sim.writeIni(kControl, kChecks, QStringLiteral("时间显示"), QStringLiteral("1"));
    sim.writeIni(kControl, QStringLiteral("LOGO顶边"), QStringLiteral("LOGOTop"), QStringLiteral("10"));
    sim.writeIni(kControl, QStringLiteral("LOGO左边"), QStringLiteral("LOGOLeft"), QStringLiteral("20"));
    Station& station = sim.start();
    OverlayWindow window(station.displayParts().overlay, station.displayParts().upMove, station.windows(), station.folder());
    QWidget playback;
    playback.setGeometry(0, 0, 640, 480);
    // Following the playback widget gives the overlay that widget's geometry, so the mask points
    // below are in playback coordinates.
    window.follow(&playback);
    station.displayParts().overlay.setClockText(QStringLiteral("09:05 "));

    const QRegion mask = window.mask();
    // With the logo at left 20 and top 10, logo pixel (1, 1) lands at (21, 11) and key-colour
    // pixel (0, 0) at (20, 10). Point (320, 300) lies inside the 640 by 480 video, away from both
    // the logo and the clock.
    EXPECT_TRUE(mask.contains(QPoint(21, 11))) << "the logo's red pixel";
    EXPECT_FALSE(mask.contains(QPoint(20, 10))) << "the logo's key colour";
    EXPECT_TRUE(mask.contains(window.clock()->geometry().center()));
    EXPECT_FALSE(mask.contains(QPoint(320, 300))) << "the middle of the video";

    // Hiding the logo must recompute the mask, not merely hide the label.
    station.displayParts().overlay.applyLogoOption(false, QStringLiteral("10"), QStringLiteral("20"));
    EXPECT_FALSE(window.mask().contains(QPoint(21, 11)));
}

TEST(OverlayWindow, theClockStandsAtTheTopRightInItsFont)
{
    SimStation sim;
    sim.writeIni(kControl, kChecks, QStringLiteral("时间显示"), QStringLiteral("1"));
    Station& station = sim.start();
    OverlayWindow window(station.displayParts().overlay, station.displayParts().upMove, station.windows(), station.folder());
    QWidget playback;
    playback.setGeometry(0, 0, 640, 480);
    window.follow(&playback);
    station.displayParts().overlay.setClockText(QStringLiteral("09:05 "));

    QLabel* clock = window.clock();
    EXPECT_TRUE(clock->isVisibleTo(&window));
    EXPECT_EQ(clock->text(), QStringLiteral("09:05 "));
    // The right edge of a 640-wide widget is pixel 639. After resizing to 800 wide it becomes 799,
    // and the overlay's geometry tracks the widget.
    EXPECT_EQ(clock->geometry().right(), 639);
    EXPECT_EQ(clock->y(), 0);
    EXPECT_EQ(clock->font().pointSizeF(), 36);

    playback.show();
    playback.setGeometry(10, 10, 800, 600);
    EXPECT_EQ(window.geometry(), playback.geometry());
    EXPECT_EQ(clock->geometry().right(), 799) << "kept at the right edge";
}

TEST(OverlayWindow, theTwinMeasuresWhereTheTextEnds)
{
    UpMoveBox box;
    box.resize(300, 100);
    // Thirty lines minus twenty leaves ten extra 12-point lines. Their extra scroll is bounded
    // below by ten font heights rounded down and above by ten line spacings, plus one each,
    // rounded up.
    const int twenty = box.scrollEnd(lines(20));
    const int thirty = box.scrollEnd(lines(30));
    QFont font;
    font.setPointSizeF(12);
    const QFontMetricsF metrics(font);
    EXPECT_GE(thirty - twenty, qFloor(10 * metrics.height()));
    EXPECT_LE(thirty - twenty, qCeil(10 * (metrics.lineSpacing() + 1)));
    // Two lines fit in the 100-pixel box, so the end is 0.
    EXPECT_EQ(box.scrollEnd(lines(2)), 0) << "a text shorter than the box needs no scrolling";

    // Every fifth x becomes a space, giving forty breakable words of four letters. In a
    // 10-pixel-high box, each line that wraps adds to how far the text must scroll.
    const RtfDocument paragraph = lines(1, QString(200, QLatin1Char('x')).replace(QLatin1String("xxxxx"), QLatin1String("xxxx ")));
    box.resize(1000, 10);
    const int wide = box.scrollEnd(paragraph);
    box.resize(100, 10);
    EXPECT_GT(box.scrollEnd(paragraph), wide) << "a narrower box wraps into more lines";
}

TEST(OverlayWindow, theBoxShowsAndScrollsWithTheUpMovingText)
{
    SimStation sim;
    Station& station = sim.start();
    OverlayWindow window(station.displayParts().overlay, station.displayParts().upMove, station.windows(), station.folder());
    QWidget playback;
    playback.setGeometry(0, 0, 400, 160);
    window.follow(&playback); // hidden, as at a task's start
    QFile rtf(sim.file(QStringLiteral("text.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1 Welcome to the station}");
    rtf.close();
    // The up-move settings go into a separate task ini that UpMoveText::load reads below.
    sim.writeIni(QStringLiteral("task.ini"), QStringLiteral("UpMoveSet"), QStringLiteral("UpMovePath"), rtf.fileName());
    sim.writeIni(QStringLiteral("task.ini"), QStringLiteral("UpMoveSet"), QStringLiteral("UpMoveSpeed"), QStringLiteral("10"));

    UpMoveText& upMove = station.displayParts().upMove;
    upMove.load(sim.file(QStringLiteral("task.ini")));
    EXPECT_EQ(upMove.document().plainText().count(QLatin1Char('\n')), 2 * 11 + 1) << "160 / 16 + 1 breaks each side";
    sim.clock.advanceBy(2000 + 5);
    ASSERT_TRUE(upMove.isShown());
    EXPECT_TRUE(window.upMoveBox()->isVisibleTo(&window));
    EXPECT_EQ(window.upMoveBox()->geometry(), window.rect());
    // The box takes its offset from UpMoveText's scrollOffset, so the two stay in step.
    EXPECT_EQ(window.upMoveBox()->offset(), upMove.scrollOffset());
    // The end is measured through the window's box, so it exceeds the 160-pixel height for text
    // padded on both sides.
    EXPECT_GT(upMove.upMoveEnd(), 160) << "measured by the window";
}

} // namespace
} // namespace tov
