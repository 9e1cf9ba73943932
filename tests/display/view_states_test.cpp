/*
 * Tests how the playback window's geometry fields and view states behave, with a fresh options
 * file and a simulated clock fixed on a Monday morning. A PlayGeometry holds the four text fields
 * and the preset and reads and writes the options file. ViewStates drives the window through
 * RecordingSeams, WindowStates and ScriptedDialogs, and announces placements through a signal.
 * Each test edits or selects through these objects, then checks three places: what reached disk
 * (read back through a separate IniFile), the rectangles that were emitted, and the calls the
 * display recorded. Saving, restoring, choosing a view state and detecting screens are the actions
 * that reach the display; editing fields and only marking a state never do.
 */
#include "display/screen_list.h"
#include "display/view_states.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "station/window_states.h"
#include "store/ini_file.h"
#include "tests/schedule/recording_seams.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov {
namespace {

using Field = PlayGeometry::Field;

// Screen source whose geometries are whatever the test puts in list, so detection sees an exact
// display layout with no real monitors.
struct FixedScreens final : ScreenList {
    QList<QRect> list;
    QList<QRect> geometries() const override { return list; }
};

// The view states over a fresh options file, with the playback window reduced to a record
// of the calls it got and the rectangles it was sent to.
struct ViewFixture : ::testing::Test {
    // The members are built in declaration order: control needs dir, geometry needs control, and
    // views needs every member above it, so moving a line up would hand a constructor an unbuilt
    // object.
    QTemporaryDir dir;
    QString control = dir.filePath(QStringLiteral("【CONTROL】.ini"));
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    platform::Trace trace{clock};
    platform::ScriptedDialogs dialogs;
    WindowStates windows{trace};
    testing::RecordingSeams display;
    PlayGeometry geometry{control};
    ViewStates views{geometry, display, windows, dialogs, trace};
    QList<QRect> placed;

    ViewFixture()
    {
        // Every rectangle ViewStates asks the window to take ends up in placed, in order, so tests
        // can count placements and compare their values.
        QObject::connect(&views, &ViewStates::placementRequested, [this](const QRect& r) { placed << r; });
    }

    // Opens its own IniFile on the control path, so the value comes from disk rather than from the
    // geometry's memory; a key that was never written reads as an empty string.
    QString stored(const char* key) const
    {
        IniFile ini;
        ini.setPath(control);
        return ini.readString(PlayGeometry::kSection, QString::fromLatin1(key));
    }

    // Sets all four fields in a fixed order; each edit marks the geometry unsaved, and nothing is
    // validated or written until a save.
    void type(const QString& left, const QString& top, const QString& width, const QString& height)
    {
        geometry.edit(PlayGeometry::Left, left);
        geometry.edit(PlayGeometry::Top, top);
        geometry.edit(PlayGeometry::Width, width);
        geometry.edit(PlayGeometry::Height, height);
    }
};

TEST_F(ViewFixture, typingTurnsSaveRedAndSavingStoresMovesAndShowsTheWindow)
{
    // A fresh geometry starts clean, and one edit is enough to turn it unsaved.
    EXPECT_FALSE(geometry.unsaved());
    geometry.edit(PlayGeometry::Left, QStringLiteral("1920"));
    EXPECT_TRUE(geometry.unsaved());

    type(QStringLiteral("1920"), QStringLiteral("-40"), QStringLiteral("1280"), QStringLiteral("720"));
    views.saveGeometry();

    EXPECT_FALSE(geometry.unsaved());
    EXPECT_EQ(stored("PlayLeft"), "1920");
    EXPECT_EQ(stored("PlayTop"), "-40");
    EXPECT_EQ(stored("PlayWidth"), "1280");
    EXPECT_EQ(stored("PlayHeight"), "720");
    // One save sends exactly one placement, with the negative top kept, and exactly one show call,
    // with no dialog.
    EXPECT_EQ(placed, QList<QRect>{QRect(1920, -40, 1280, 720)});
    EXPECT_EQ(display.calls, QStringList{"showPlaybackWindow()"});
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ViewFixture, aFieldThatIsNoNumberIsRefusedAndNothingIsWritten)
{
    // An empty field, letters, a unit suffix and an inner space all count as bad; only the width
    // is bad, so the valid left, top and height show whether anything slipped through.
    for (const QString& bad : {QString(), QStringLiteral("abc"), QStringLiteral("12px"), QStringLiteral("1 2")}) {
        SCOPED_TRACE(bad.toStdString());
        // The dialogs are cleared each round so that one message per round can be checked, but
        // placed and display.calls keep accumulating, so they must stay empty through all four
        // rounds.
        dialogs.clear();
        type(QStringLiteral("10"), QStringLiteral("20"), bad, QStringLiteral("600"));
        views.saveGeometry();
        EXPECT_EQ(dialogs.messageTexts(), QStringList{ViewStates::kBadInput});
        EXPECT_TRUE(geometry.unsaved());
        // The left field is valid, yet it is still not on disk: the whole save is refused before
        // any key is written.
        EXPECT_EQ(stored("PlayLeft"), "");
        EXPECT_TRUE(placed.isEmpty());
        EXPECT_TRUE(display.calls.isEmpty());
    }
}

TEST_F(ViewFixture, presetsFillTheSizeAndAreMatchedAgainAfterARestart)
{
    // preset is the one chosen, width and height are the texts it should fill in, and
    // matchedAfterRestart is what a fresh geometry loaded from the saved file should select.
    struct Case {
        int preset;
        QString width, height;
        int matchedAfterRestart;
    };
    const Case cases[] = {
        {PlayGeometry::P1024x768, "1024", "768", PlayGeometry::P1024x768},
        {PlayGeometry::P1440x900, "1440", "900", PlayGeometry::P1440x900},
        {PlayGeometry::P1920x1200, "1920", "1200", PlayGeometry::P1920x1200},
        {PlayGeometry::P4096x2160, "4096", "2160", PlayGeometry::P4096x2160},
        // 2560*1440 is never chosen by matching; a fresh start has it selected anyway.
        {PlayGeometry::P2560x1440, "2560", "1440", PlayGeometry::P2560x1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // Custom is selected before each preset so the choice is always a change, even when the
        // previous round saved the same preset.
        type(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("800"), QStringLiteral("600"));
        geometry.choosePreset(PlayGeometry::Custom);
        geometry.choosePreset(c.preset);
        EXPECT_EQ(geometry.text(PlayGeometry::Width), c.width);
        EXPECT_EQ(geometry.text(PlayGeometry::Height), c.height);
        EXPECT_TRUE(geometry.unsaved());
        views.saveGeometry();

        // A second PlayGeometry on the same file stands in for a restart; it sees only what the
        // save wrote.
        PlayGeometry restarted(control);
        restarted.load();
        EXPECT_EQ(restarted.preset(), c.matchedAfterRestart);
        EXPECT_EQ(restarted.text(PlayGeometry::Width), c.width);
        EXPECT_FALSE(restarted.unsaved());
    }
}

TEST_F(ViewFixture, customPresetKeepsTheFieldsAndAnOddSizeMatchesCustom)
{
    geometry.choosePreset(PlayGeometry::P1920x1200);
    // Going from a preset to Custom leaves the preset's numbers in the fields and still marks the
    // geometry unsaved.
    geometry.choosePreset(PlayGeometry::Custom);
    EXPECT_EQ(geometry.text(PlayGeometry::Width), "1920");
    EXPECT_TRUE(geometry.unsaved());

    geometry.edit(PlayGeometry::Width, QStringLiteral("1366"));
    // 1366*768 matches no preset, so after the save the selection stays Custom.
    views.saveGeometry();
    EXPECT_EQ(geometry.preset(), PlayGeometry::Custom);

    // 2560*1440 leaves whatever was selected.
    geometry.edit(PlayGeometry::Width, QStringLiteral("2560"));
    geometry.edit(PlayGeometry::Height, QStringLiteral("1440"));
    views.saveGeometry();
    EXPECT_EQ(geometry.preset(), PlayGeometry::Custom);
}

TEST_F(ViewFixture, aFreshStationShowsTheInitialRectangleAndANegativePositionSurvivesARestart)
{
    // With nothing stored, loading gives the rectangle (0,0,1024,768) and selects the matching
    // preset.
    geometry.load();
    EXPECT_EQ(geometry.rect(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(geometry.preset(), PlayGeometry::P1024x768);

    // A display to the left of and above the primary has negative coordinates; these must be
    // written and read back as signed numbers.
    type(QStringLiteral("-1280"), QStringLiteral("-200"), QStringLiteral("1280"), QStringLiteral("1024"));
    views.saveGeometry();
    PlayGeometry restarted(control);
    restarted.load();
    EXPECT_EQ(restarted.rect(), QRect(-1280, -200, 1280, 1024));
}

TEST_F(ViewFixture, restoreBringsBackTheStoredFieldsAndShowsTheOriginalView)
{
    type(QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("800"), QStringLiteral("600"));
    views.saveGeometry();
    // The records from the first save are cleared, so the checks below see only what the restore
    // did.
    display.calls.clear();
    placed.clear();
    // Unsaved and partly invalid edits (top "x") that the restore must throw away.
    type(QStringLiteral("7"), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("2"));

    // Restoring rereads the file, clears the unsaved mark, switches to Original and places and
    // shows the window once at the stored rectangle.
    views.restoreGeometry();

    EXPECT_EQ(geometry.rect(), QRect(100, 50, 800, 600));
    EXPECT_EQ(geometry.text(PlayGeometry::Top), "50");
    EXPECT_FALSE(geometry.unsaved());
    EXPECT_EQ(views.state(), ViewStates::Original);
    EXPECT_EQ(placed, QList<QRect>{QRect(100, 50, 800, 600)});
    EXPECT_EQ(display.calls, QStringList{"showPlaybackWindow()"});
}

TEST_F(ViewFixture, eachMenuItemMarksItselfLocksOnlyInStateFourAndHasItsEffect)
{
    // These fields are typed but never saved, yet Original places the window at them, so placement
    // uses the geometry in memory and not the file.
    type(QStringLiteral("1920"), QStringLiteral("0"), QStringLiteral("1280"), QStringLiteral("720"));
    struct Case {
        int state;
        QStringList calls;
        int placements;
        bool mainShown;
        int previews;
    };
    const Case cases[] = {
        {ViewStates::Show, {"showPlaybackWindow()"}, 0, false, 0},
        {ViewStates::Hide, {"hidePlaybackWindows()"}, 0, false, 0},
        {ViewStates::Preview, {}, 0, true, 1},
        {ViewStates::Original, {"showPlaybackWindow()"}, 1, false, 0},
        {ViewStates::Locked, {}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        display.calls.clear();
        placed.clear();
        // The main window is hidden and a fresh spy is made each round, so mainShown and previews
        // reflect this case alone.
        windows.setVisible(WindowStates::kMain, false);
        QSignalSpy previews(&views, &ViewStates::previewRequested);

        // chooseViewState both marks the state and acts on it. Show and Original show the playback
        // window, Hide hides it, Preview shows the main window and asks for a preview, and Locked
        // does nothing but lock.
        views.chooseViewState(c.state);

        EXPECT_EQ(views.state(), c.state);
        EXPECT_EQ(views.locked(), c.state == ViewStates::Locked);
        EXPECT_EQ(display.calls, c.calls);
        EXPECT_EQ(placed.size(), c.placements);
        if (c.placements) {
            EXPECT_EQ(placed.first(), QRect(1920, 0, 1280, 720));
        }
        EXPECT_EQ(windows.isVisible(WindowStates::kMain), c.mainShown);
        EXPECT_EQ(previews.count(), c.previews);
    }
}

TEST_F(ViewFixture, theViewStartsLockedAndAMarkAloneHasNoEffect)
{
    EXPECT_EQ(views.state(), ViewStates::Locked);
    EXPECT_TRUE(views.locked());
    // setViewState only moves the mark; locked follows the mark, and no display call or placement
    // results.
    views.setViewState(ViewStates::Hide);
    EXPECT_FALSE(views.locked());
    views.setViewState(ViewStates::Locked);
    EXPECT_TRUE(views.locked());
    // 7 is outside the states, so the mark stays on the Locked set just before it.
    views.setViewState(7);
    EXPECT_EQ(views.state(), ViewStates::Locked);
    EXPECT_TRUE(display.calls.isEmpty());
    EXPECT_TRUE(placed.isEmpty());
}

TEST_F(ViewFixture, aHandMadeMoveIsRecordedOnlyWhenBothCoordinatesDiffer)
{
    geometry.load();
    struct Case {
        QPoint to;
        bool recorded;
    };
    const Case cases[] = {{{300, 0}, false}, {{0, 200}, false}, {{300, 200}, true}, {{-5, -7}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x());
        // Reset each round to the loaded 1024*768 at the origin. The expectations assume that
        // setRect followed by matchPreset leaves the geometry not unsaved, so afterwards unsaved
        // reflects only the move.
        geometry.setRect(QRect(0, 0, 1024, 768));
        geometry.matchPreset();
        // A move that changes only x, or only y, is ignored. Only a move that changes both
        // coordinates updates the top-left, keeps the size and marks the geometry unsaved.
        geometry.recordHandMove(c.to);
        EXPECT_EQ(geometry.unsaved(), c.recorded);
        EXPECT_EQ(geometry.rect().topLeft(), c.recorded ? c.to : QPoint(0, 0));
        EXPECT_EQ(geometry.rect().size(), QSize(1024, 768));
    }
}

TEST_F(ViewFixture, detectionWritesTheDisplayOnTheLeftSavesItAndLocksTheView)
{
    FixedScreens screens;
    // The primary is 1920*1080 at the origin, and the secondary is 1280*1024 with its own origin
    // at x = -1280.
    screens.list = {QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)};
    // The view starts on Hide, so the Locked checks below show that detection itself locks the
    // view.
    views.setViewState(ViewStates::Hide);

    views.detectSecondaryDisplay(screens);

    // The written left is -1920, not the secondary's reported x of -1280, while the size is the
    // secondary's 1280*1024. The file is already clean afterwards, so detection saves without a
    // separate call.
    EXPECT_EQ(stored("PlayLeft"), "-1920");
    EXPECT_EQ(stored("PlayTop"), "0");
    EXPECT_EQ(stored("PlayWidth"), "1280");
    EXPECT_EQ(stored("PlayHeight"), "1024");
    EXPECT_FALSE(geometry.unsaved());
    // The sizes are reported as width*height text.
    EXPECT_EQ(views.primarySize(), "1920*1080");
    EXPECT_EQ(views.secondarySize(), "1280*1024");
    EXPECT_EQ(views.state(), ViewStates::Locked);
    EXPECT_TRUE(views.locked());
    ASSERT_FALSE(placed.isEmpty());
    EXPECT_EQ(placed.last(), QRect(-1920, 0, 1280, 1024));
    EXPECT_EQ(display.calls.last(), "showPlaybackWindow()");
}

TEST_F(ViewFixture, detectionWithoutASecondDisplayKeepsTheFieldsAndSaysNotFound)
{
    type(QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("640"), QStringLiteral("480"));
    FixedScreens screens;
    screens.list = {QRect(0, 0, 1366, 768)};

    // With only one screen, detection still writes the fields that were typed, reports kNotFound
    // for the secondary and places the window at the typed rectangle.
    views.detectSecondaryDisplay(screens);

    EXPECT_EQ(stored("PlayLeft"), "5");
    EXPECT_EQ(stored("PlayWidth"), "640");
    EXPECT_EQ(views.primarySize(), "1366*768");
    EXPECT_EQ(views.secondarySize(), ViewStates::kNotFound);
    EXPECT_EQ(placed.last(), QRect(5, 6, 640, 480));
}

} // namespace
} // namespace tov
