/*
 * Runs a whole simulated station and checks how its playback window state follows what the main
 * player plays, and how pointer presses, drags and clicks on the window's parts act. The fixture
 * starts the station, makes 60-second media files and replaces the play queue with given items.
 * Window visibility is read back from the station's recorded window events. Cases cover the
 * control-window option, the picture and up-moving text hooks, dragging with and without the
 * locked view, the right-click view menu, leaving the screen-saver display, full screen, and the
 * stored audio channel applied at start-up.
 */
#include "tests/sim_station.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tov;
using tov::testing::SimStation;
using Target = PlaybackPointer::Target;

namespace {

// The playback window of a whole station on simulated time: what it shows for what plays,
// and what the pointer does on it.
class PlaybackDisplayTest : public ::testing::Test {
protected:
    PlaybackDisplayTest() { st.start(); }

    QString media(const QString& name)
    {
        // The file is created empty; the station's simulated durations, not its content, give it
        // 60 s of play.
        const QString path = st.file(name);
        QFile(path).open(QIODevice::WriteOnly);
        st.durations.insert(path, 60);
        return path;
    }
    void play(const QStringList& items)
    {
        // Stopping and clearing first means each call starts from item 0 of a fresh list, whatever
        // played before.
        queue().stop();
        queue().clear();
        queue().addItems(items);
        queue().select(0);
        queue().playSelected();
        // A zero advance lets anything due at the current simulated time run before the test
        // looks.
        st.clock.advanceBy(0);
    }
    QList<bool> windowEvents() const
    {
        QList<bool> shown;
        // Only events for the playback window count, each adding its visible flag in recorded
        // order.
        for (const SimStation::Event& e : st.eventsOf(QStringLiteral("window")))
            if (e.fields.value("name").toString() == PlaybackWindowState::kWindow)
                shown << e.fields.value("visible").toBool();
        return shown;
    }

    Station& station() { return *st.station; }
    PlayQueue& queue() { return station().queue(); }
    PlaybackWindowState& window() { return station().displayParts().window; }
    PlaybackPointer& pointer() { return station().displayParts().pointer; }

    SimStation st;
};

TEST_F(PlaybackDisplayTest, whatPlaysDecidesBetweenVideoPicturesAndNoWindow)
{
    // The rows read as follows. Audio hides the window unless there are pictures, which then take
    // the picture area. Video always takes the player area. Without the control option the areas
    // still follow the item but visibility stays. While the up-moving text is not quiet, nothing
    // changes.
    const struct {
        const char* item;
        bool controlWindow;
        bool pictures;
        bool upMoveText;
        bool visibleBefore;
        bool visible;
        bool playerArea;
        bool pictureArea;
    } cases[] = {
        {"song.mp3", true, false, false, true, false, false, false},
        {"song.mp3", true, true, false, false, true, false, true},
        {"clip.mp4", true, false, false, false, true, true, false},
        {"clip.mp4", true, true, false, false, true, true, false},
        // Without 控制视窗 the window stays as it was.
        {"song.mp3", false, false, false, true, true, false, false},
        {"clip.mp4", false, false, false, false, false, true, false},
        // Under the up-moving text nothing changes.
        {"song.mp3", true, false, true, true, true, true, false},
    };
    // Every row resets the player area on, the picture area off and the window's visibility, so
    // its expectations depend only on its item and options.
    for (const auto& c : cases) {
        station().options().setOn(PlaybackDisplay::kControlPlayForm, c.controlWindow);
        station().displayParts().display.hooks().hasPictures = [&c] { return c.pictures; };
        station().displayParts().display.hooks().upMoveTextQuiet = [&c] { return !c.upMoveText; };
        window().setPlayerAreaVisible(true);
        window().setPictureAreaVisible(false);
        window().setVisible(c.visibleBefore);

        play({media(QString::fromUtf8(c.item))});
        ASSERT_EQ(station().mainPlayer().playState(), platform::MediaPlayer::Playing) << c.item;
        const std::string what = std::string(c.item) + (c.controlWindow ? " 控制视窗" : "")
                                 + (c.pictures ? " pictures" : "") + (c.upMoveText ? " up-moving text" : "");
        EXPECT_EQ(window().isVisible(), c.visible) << what;
        EXPECT_EQ(window().playerAreaVisible(), c.playerArea) << what;
        EXPECT_EQ(window().pictureAreaVisible(), c.pictureArea) << what;
    }
}

TEST_F(PlaybackDisplayTest, anAudioItemHidesTheWindowAndTheNextVideoShowsItAgain)
{
    station().options().setOn(PlaybackDisplay::kControlPlayForm, true);
    window().setVisible(true);
    // Events are dropped so that only the two changes made by this play remain.
    st.events.clear();
    play({media(QStringLiteral("song.mp3")), media(QStringLiteral("clip.mp4"))});
    // At 61.5 s the 60 s song has ended, and the clip has started after the 1 s next-item timer.
    st.clock.advanceBy(61500);
    EXPECT_EQ(queue().current(), 1);
    EXPECT_EQ(windowEvents(), (QList<bool>{false, true}));
}

TEST_F(PlaybackDisplayTest, dragsMoveTheWindowUnlessLockedAndAMoveByHandIsRecordedWhenBothCoordinatesChange)
{
    const struct {
        const char* scenario;
        bool locked;
        QPoint drag;
        QPoint topLeft;      // of the window afterwards
        QString fieldLeft;   // the geometry panel's position fields afterwards
        QString fieldTop;
        bool parked;
    } cases[] = {
        {"free", false, {50, 30}, {150, 130}, "150", "130", false},
        {"only horizontally", false, {50, 0}, {150, 100}, "100", "100", false},
        {"locked", true, {50, 30}, {100, 100}, "100", "100", true},
    };
    for (const auto& c : cases) {
        // The panel's Left and Top are set to 100 and the window is put at the same corner, so
        // every case starts alike.
        station().displayParts().views.setViewState(c.locked ? ViewStates::Locked : ViewStates::Show);
        PlayGeometry& geometry = station().displayParts().geometry;
        geometry.edit(PlayGeometry::Left, QStringLiteral("100"));
        geometry.edit(PlayGeometry::Top, QStringLiteral("100"));
        geometry.edit(PlayGeometry::Height, QStringLiteral("600"));
        window().setRect({100, 100, 800, 600});
        st.system.calls.clear();

        pointer().buttonDown(Target::Player, {400, 300});
        // Two drag steps, half way and full way, end 50 px right and 30 px down from the press, or
        // only 50 px right.
        pointer().leftDrag(QPoint(400, 300) + c.drag / 2);
        pointer().leftDrag(QPoint(400, 300) + c.drag);
        pointer().buttonUp(Target::Player, PlaybackPointer::Left);

        EXPECT_EQ(window().rect().topLeft(), c.topLeft) << c.scenario;
        // In the horizontal case the window moves to 150,100 but the panel keeps 100,100: the move
        // is recorded only when both coordinates change.
        EXPECT_EQ(geometry.text(PlayGeometry::Left), c.fieldLeft) << c.scenario;
        EXPECT_EQ(geometry.text(PlayGeometry::Top), c.fieldTop) << c.scenario;
        // Parked far below the window, the desktop keeps the pointer at the screen's edge.
        EXPECT_EQ(st.system.calls.contains(QStringLiteral("setPointerPosition(60,9010)")), c.parked) << c.scenario;
        EXPECT_TRUE(window().isVisible()) << c.scenario;
    }
}

TEST_F(PlaybackDisplayTest, aRightReleasePopsUpTheViewMenuOnlyWhileTheMainWindowShows)
{
    QSignalSpy menus(&pointer(), &PlaybackPointer::viewMenuRequested);
    // The simulated pointer position is what the menu request carries.
    st.system.pointer = {333, 222};
    for (const bool mainShown : {true, false}) {
        menus.clear();
        station().windows().setVisible(WindowStates::kMain, mainShown);
        window().setVisible(false);
        // A right release on the window itself, with the playback window hidden beforehand.
        pointer().buttonUp(Target::Window, PlaybackPointer::Right);
        EXPECT_EQ(menus.size(), mainShown ? 1 : 0) << mainShown;
        if (mainShown)
            EXPECT_EQ(menus.at(0).at(0).toPoint(), QPoint(333, 222));
        EXPECT_EQ(window().isVisible(), !mainShown) << "a hidden main window shows the playback window instead";
    }
}

TEST_F(PlaybackDisplayTest, aClickLeavesTheScreenSaverDisplayExceptOnALockedPlayer)
{
    const struct {
        Target target;
        bool locked;
        bool leaves;
    } cases[] = {
        {Target::Player, false, true},
        {Target::PictureArea, true, true},
        {Target::Window, true, true},
        {Target::Player, true, false},
    };
    // With the screen-saver option on, a left click on any target but the locked player leaves
    // that display: one signal, both windows hidden and the player paused.
    station().options().setOn(PlaybackPointer::kScreenSaver, true);
    QSignalSpy left(&pointer(), &PlaybackPointer::screenSaverLeft);
    for (const auto& c : cases) {
        left.clear();
        station().displayParts().views.setViewState(c.locked ? ViewStates::Locked : ViewStates::Show);
        play({media(QStringLiteral("clip.mp4"))});
        window().setVisible(true);
        station().windows().setVisible(WindowStates::kMain, true);

        // The press and a 290 px drag each way come before the click, so the last check also shows
        // they did not move the window.
        pointer().buttonDown(c.target, {10, 10});
        pointer().leftDrag({300, 300});
        pointer().buttonUp(c.target, PlaybackPointer::Left);
        pointer().click(c.target);

        const int target = int(c.target);
        EXPECT_EQ(left.size(), c.leaves ? 1 : 0) << target;
        EXPECT_EQ(window().isVisible(), !c.leaves) << target;
        EXPECT_EQ(station().windows().isVisible(WindowStates::kMain), !c.leaves) << target;
        EXPECT_EQ(station().mainPlayer().playState(),
                  c.leaves ? platform::MediaPlayer::Paused : platform::MediaPlayer::Playing) << target;
        EXPECT_NE(window().rect().topLeft(), QPoint(290, 290)) << "the screen-saver display is never dragged";
    }
}

// "全屏" once stored the box and changed nothing on screen.
TEST_F(PlaybackDisplayTest, fullScreenHoldsWhileAProgrammeIsInThePlayList)
{
    const QString fullScreen = DisplayParts::kFullScreenOption;
    // Two items, so stopping still leaves a programme in the list.
    play({media(QStringLiteral("a.mp4")), media(QStringLiteral("b.mp4"))});
    EXPECT_FALSE(window().fullScreen()) << "off until the box is ticked";

    station().options().setOn(fullScreen, true);
    EXPECT_TRUE(window().fullScreen());
    queue().stop(); // between two items the list still holds the programme
    EXPECT_TRUE(window().fullScreen());

    // Clearing empties the list, which turns full screen off even though the option stays ticked.
    queue().clear();
    EXPECT_FALSE(window().fullScreen()) << "the programme has ended";
    play({media(QStringLiteral("c.mp4"))});
    EXPECT_TRUE(window().fullScreen()) << "each time a programme plays";

    station().options().setOn(fullScreen, false);
    EXPECT_FALSE(window().fullScreen());
}

} // namespace

namespace {

TEST(PlaybackChannelTest, theStoredChannelSetsTheMainPlayersBalanceAtStartUp)
{
    const struct {
        const char* stored;
        int balance;
    } cases[] = {{"0", 0}, {"1", -10000}, {"2", 10000}, {"", 0}};
    for (const auto& c : cases) {
        // A fresh station for each case, because the balance is applied when the station starts,
        // after the ini is written.
        SimStation st;
        st.writeIni(DataFolder::kControl, QStringLiteral("选择声道"), QStringLiteral("Channel"), QString::fromUtf8(c.stored));
        st.start();
        // The simulated station's main player is a SimPlayer, whose balance the test can read.
        auto& player = static_cast<platform::SimPlayer&>(st.station->mainPlayer());
        EXPECT_EQ(player.balance(), c.balance) << c.stored;
    }
}

} // namespace
