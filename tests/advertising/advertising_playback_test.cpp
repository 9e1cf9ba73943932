/*
 * Runs a simulated station through timed scenarios to test the advertising that fills the time
 * when no task plays. Each test writes pictures and media with durations, sets the advertising
 * lists and tasks, loads the station at a clock time and runs the clock forward. It then checks
 * the logged picture and advert events, the play queue, the player and volume state, the
 * slideshow, and the advertising store. The scenarios cover slide timing, music-only advertising,
 * the start delay and working hours, tasks taking the play queue, re-edit, the screen saver, and
 * list entries relative to the data folder.
 */
#include "tests/advertising/advertising_station.h"

#include "display/playback_pointer.h"
#include "tests/qt_printers.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

using platform::MediaPlayer;

// Advertising on, the start delay at 10 s, loaded at 09:00:00: advertising starts at 09:00:10.
struct Advertised : AdvertisingStation {
    // The clock begins at the given time, 08:00 by default, and each test later loads the station
    // with loadAt. With the 显示图片 option on and a start delay of 10 s, loading at 09:00:00 gives a
    // start at 09:00:10.
    explicit Advertised(const QDateTime& start = QDateTime(QDate(2026, 12, 14), QTime(8, 0))) : AdvertisingStation(start)
    {
        option(QStringLiteral("显示图片"), true);
        startDelay(10);
    }
};

// Traced with a 5 s switch time: advertising starts at 09:00:10, the first picture shows at
// 09:00:15, and the next ones follow every 5 s. The run stops at 09:00:32, so nothing from
// 09:00:35 is expected. One picture is shown once and never switches. With no pictures, nothing is
// shown and the picture area stays hidden, but the start is still logged.
TEST(AdvertisingSlideshow, picturesSwitchAtTheSwitchTimeAndASinglePictureShowsOnce)
{
    struct Case {
        int pictures;
        QStringList shown; // until 09:00:32
        bool switching;
    } cases[] = {
        {2, {"09:00:15 p0.bmp", "09:00:20 p1.bmp", "09:00:25 p0.bmp", "09:00:30 p1.bmp"}, true},
        {1, {"09:00:15 p0.bmp"}, false},
        {0, {}, false},
    };
    for (const Case& c : cases) {
        Advertised day;
        QStringList pictures;
        for (int i = 0; i < c.pictures; ++i)
            pictures << day.picture(QStringLiteral("p%1.bmp").arg(i));
        // The 5 passed here matches the 5 s spacing of the expected picture times.
        day.advertising(pictures, {}, 5);
        day.loadAt(QTime(9, 0));
        day.runTo(QTime(9, 0, 32));
        EXPECT_EQ(day.pictures(), c.shown) << c.pictures << " pictures";
        EXPECT_EQ(day.station->advertising().slideshow.switching(), c.switching) << c.pictures << " pictures";
        EXPECT_EQ(day.adverts(), QStringList{"09:00:10 start"}) << c.pictures << " pictures";
        EXPECT_EQ(day.station->displayParts().window.pictureAreaVisible(), c.pictures > 0) << c.pictures << " pictures";
    }
}

TEST(AdvertisingSlideshow, aPictureThatCannotBeLoadedIsSkippedSilently)
{
    Advertised day;
    const QString good = day.picture(QStringLiteral("good.bmp"));
    // The unreadable file takes no slot of its own. good.bmp shows at 09:00:15 and then again at
    // 09:00:25, with no dialog shown.
    const QString bad = day.mediaFile(QStringLiteral("bad.bmp")); // an empty file
    day.advertising({good, bad}, {}, 5);
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 0, 32));
    EXPECT_EQ(day.pictures(), (QStringList{"09:00:15 good.bmp", "09:00:25 good.bmp"}));
    EXPECT_EQ(day.station->displayParts().window.picturePath(), good);
    EXPECT_TRUE(day.dialogs.shown().isEmpty());
}

TEST(AdvertisingSlideshow, pausingTwiceReturnsTheSlideshowToRunningAndLeavesTheMusicAlone)
{
    Advertised day;
    // The second argument of media is the duration the fixture gives the file. The 600 s track
    // outlasts the pause, so playing() can show that pausing the slideshow leaves the music
    // running.
    day.advertising({day.picture("a.bmp"), day.picture("b.bmp")}, {day.media("ad.mp3", 600)}, 5);
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 0, 16));
    Slideshow& slideshow = day.station->advertising().slideshow;
    slideshow.togglePause();
    EXPECT_TRUE(slideshow.paused());
    EXPECT_FALSE(slideshow.switching());
    day.runTo(QTime(9, 0, 31));
    EXPECT_EQ(day.pictures(), QStringList{"09:00:15 a.bmp"});
    EXPECT_TRUE(day.playing());

    // Resuming at 09:00:31 starts a full 5 s interval, so b.bmp shows at 09:00:36 and not at the
    // old 5 s rhythm.
    slideshow.togglePause();
    EXPECT_FALSE(slideshow.paused());
    day.runTo(QTime(9, 0, 37));
    EXPECT_EQ(day.pictures(), (QStringList{"09:00:15 a.bmp", "09:00:36 b.bmp"}));
    EXPECT_EQ(day.adverts(), (QStringList{"09:00:10 start", "09:00:16 pause", "09:00:31 resume"}));
}

TEST(AdvertisingMusic, musicOnlyAdvertisingFillsThePlayQueueAndPlaysAtTheAdvertisingVolume)
{
    Advertised day;
    const QStringList music{day.media("a.mp3", 60), day.media("b.mp3", 60), day.media("c.mp3", 60)};
    // The last argument, 70, shows up as the main player's volume once the music starts. With no
    // pictures, the slideshow never switches. While advertising plays, the store reports playing
    // and saving is disabled.
    day.advertising({}, music, 5, 0, 0, 70);
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 0, 11));
    Station& s = *day.station;
    EXPECT_EQ(s.queue().items(), music);
    EXPECT_EQ(s.queue().current(), 0);
    EXPECT_EQ(s.queue().mode(), PlayQueue::Sequential);
    EXPECT_TRUE(day.playing());
    EXPECT_EQ(s.mainPlayer().volume(), 70);
    EXPECT_EQ(s.status().text(StatusLine::kCaption), "正在播放媒体广告");
    EXPECT_FALSE(s.advertising().slideshow.switching());
    EXPECT_TRUE(s.advertising().store.playing());
    EXPECT_FALSE(s.advertising().store.saveEnabled());
}

// The box is corrected after the fade-in took its target, so the music still climbs to the
// stored value; only the box shows 50.
TEST(AdvertisingMusic, aVolumeOutsideOneToHundredIsCorrectedToFiftyInTheBoxWhenPlaying)
{
    // Both 0 and 150 lie outside 1 to 100. The store's volume text reads "50", yet the ramp target
    // keeps the raw value.
    for (int volume : {0, 150}) {
        Advertised day;
        day.advertising({}, {day.media("a.mp3", 60)}, 5, 0, 1, volume);
        day.loadAt(QTime(9, 0));
        day.runTo(QTime(9, 0, 11));
        EXPECT_EQ(day.station->advertising().store.settings().volume, "50") << volume;
        EXPECT_EQ(day.station->mainVolume().rampTarget(), volume) << volume;
    }
}

TEST(AdvertisingMusic, missingMusicIsDroppedAndOnlyPicturesRunWhenNoneIsLeft)
{
    Advertised day;
    // file() only names a path. Nothing is written to gone.mp3, so it is dropped from the music
    // list, the queue stays empty, and the picture still shows at 09:00:15.
    day.advertising({day.picture("a.bmp")}, {day.file("gone.mp3")}, 5);
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 0, 16));
    EXPECT_TRUE(day.station->advertising().store.settings().music.isEmpty());
    EXPECT_EQ(day.station->queue().count(), 0);
    EXPECT_EQ(day.pictures(), QStringList{"09:00:15 a.bmp"});
}

// Each case loads 20 s before fires, so the 20 s delay ends exactly at fires, and the run goes 2 s
// past it. With working hours of 08:00 to 18:00, 12:00 starts and 07:00 does not. Without working
// hours, both 07:00 and 23:00 start.
TEST(AdvertisingStart, theStartDelayStartsAdvertisingOnlyInsideTheWorkingHours)
{
    struct Case {
        bool workingHours;
        QTime fires;
        bool starts;
    } cases[] = {
        {true, QTime(12, 0), true},
        {true, QTime(7, 0), false},
        {false, QTime(7, 0), true},
        {false, QTime(23, 0), true},
    };
    for (const Case& c : cases) {
        AdvertisingStation day(QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
        day.option(QStringLiteral("显示图片"), true);
        day.startDelay(20);
        if (c.workingHours)
            day.workingHours(QStringLiteral("08:00:00"), QStringLiteral("18:00:00"));
        day.advertising({}, {day.media("a.mp3", 600)});
        day.loadAt(c.fires.addSecs(-20));
        day.runTo(c.fires.addSecs(2));
        const QString context = c.fires.toString() + (c.workingHours ? " with working hours" : "");
        EXPECT_EQ(day.adverts(), c.starts ? QStringList{c.fires.toString("HH:mm:ss") + " start"} : QStringList())
            << context.toStdString();
        EXPECT_EQ(day.playing(), c.starts) << context.toStdString();
    }
}

TEST(AdvertisingStart, theAdvertisingOptionOffLeavesTheGapsQuiet)
{
    // The 显示图片 option is never set here. Even with pictures, music and a 10 s delay, a whole
    // minute passes with no advert event and no playback.
    AdvertisingStation day;
    day.startDelay(10);
    day.advertising({day.picture("a.bmp")}, {day.media("a.mp3", 600)});
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 1));
    EXPECT_TRUE(day.adverts().isEmpty());
    EXPECT_FALSE(day.playing());
}

TEST(AdvertisingTasks, aTaskWithPicturesKeepsItsOwnPlayListAndAdvertisingReturnsAfterIt)
{
    Advertised day;
    const QStringList music{day.media("ad1.mp3", 600), day.media("ad2.mp3", 600)};
    day.advertising({day.picture("ad.bmp")}, music, 5);
    day.addTask({QStringLiteral("午间"), "10:00:00", "10:01:00", {"task.mp3"}});
    // The task's file lasts 600 s, longer than its one-minute window, so the task's file is still
    // what plays when the window ends.
    day.durations.insert(day.file("task.mp3"), 600);
    const QStringList taskPictures{day.picture("t1.bmp"), day.picture("t2.bmp")};
    // During the task, the store holds the task's pictures and switches them every 7 s: t1 at
    // 10:00:00 and t2 by 10:00:09. Playback gives up the queue. By 10:01:06, six seconds after the
    // task ends, the advertising music and pictures are back.
    day.taskPictures(QStringLiteral("午间"), taskPictures, 7);
    day.loadAt(QTime(9, 59));
    day.runTo(QTime(10, 0, 2));
    Station& s = *day.station;
    EXPECT_EQ(s.queue().items(), QStringList{day.file("task.mp3")});
    EXPECT_EQ(s.advertising().store.settings().pictures, taskPictures);
    EXPECT_EQ(s.displayParts().window.picturePath(), taskPictures[0]);
    EXPECT_TRUE(s.advertising().slideshow.switching());
    EXPECT_FALSE(s.advertising().playback.ownsPlayQueue());

    day.runTo(QTime(10, 0, 9));
    EXPECT_EQ(s.displayParts().window.picturePath(), taskPictures[1]); // 7 s after the first
    EXPECT_EQ(s.queue().items(), QStringList{day.file("task.mp3")});

    day.runTo(QTime(10, 1, 6));
    EXPECT_EQ(s.queue().items(), music);
    EXPECT_TRUE(s.advertising().playback.ownsPlayQueue());
    EXPECT_EQ(s.advertising().store.settings().pictures, QStringList{day.file("ad.bmp")});
    EXPECT_TRUE(day.playing());
}

TEST(AdvertisingTasks, playNowShowsTheTasksPicturesWithoutTheAdvertisingMusic)
{
    Advertised day;
    day.advertising({}, {day.media("ad.mp3", 600)});
    day.addTask({QStringLiteral("手动"), "20:00:00", "20:30:00", {"task.mp3"}});
    day.taskPictures(QStringLiteral("手动"), {day.picture("t.bmp")}, 5);
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 0, 11));
    ASSERT_TRUE(day.station->advertising().playback.ownsPlayQueue());
    // Played at 09:00:11 while advertising owns the queue. The task's file replaces the
    // advertising music and its picture shows.
    day.station->schedule().scheduler.playNow(day.station->schedule().tasks.todayList().first());
    EXPECT_EQ(day.station->queue().items(), QStringList{day.file("task.mp3")});
    EXPECT_EQ(day.station->displayParts().window.picturePath(), day.file("t.bmp"));
}

// The not-playing check pauses the advertising music, never a timed task that plays.
TEST(AdvertisingGivesWay, applyingTheRulesPausesOnlyTheAdvertisingMusic)
{
    struct Case {
        bool advertisingPlays;
        int playState;
    } cases[] = {{true, MediaPlayer::Paused}, {false, MediaPlayer::Playing}};
    for (const Case& c : cases) {
        Advertised day;
        day.advertising({day.picture("a.bmp")}, {day.media("ad.mp3", 3600)});
        day.addTask({QStringLiteral("任务"), "09:00:30", "11:00:00", {"task.mp3"}});
        day.durations.insert(day.file("task.mp3"), 3600);
        day.loadAt(QTime(9, 0));
        day.runTo(c.advertisingPlays ? QTime(9, 0, 20) : QTime(9, 0, 40));
        ASSERT_EQ(day.station->advertising().playback.ownsPlayQueue(), c.advertisingPlays);
        ASSERT_TRUE(day.playing());
        day.station->options().setOn(QStringLiteral("显示图片"), false);
        day.station->schedule().workingDay.applyNow(); // 立即生效
        EXPECT_EQ(day.station->mainPlayer().playState(), c.playState) << c.advertisingPlays;
        EXPECT_FALSE(day.station->advertising().slideshow.switching()) << c.advertisingPlays;
        EXPECT_TRUE(day.station->advertising().slideshow.paused()) << c.advertisingPlays;
    }
}

// Whatever brings advertising back (the start delay after a restart or after 立即生效, the
// start of the working hours, the end of a timed task, a task without anything to play), it
// never takes the play queue from a task that plays, checked second by second.
TEST(AdvertisingGivesWay, advertisingNeverStartsOverATaskThatPlays)
{
    // Plays every task in today's list that has the given name. A name with no match does nothing.
    const auto playNow = [](Advertised& day, const QString& name) {
        for (const MediaTask& task : day.station->schedule().tasks.todayList())
            if (task.name == name)
                day.station->schedule().scheduler.playNow(task);
    };
    const struct Case {
        const char* name;
        QTime loadAt;
        std::function<void(Advertised&)> lay;   // before the station starts
        QTime actAt;                            // then, at this time,
        std::function<void(Advertised&)> act;   // this
        QTime from, until;                      // the seconds checked
        QString plays;                          // the task's file that must hold the queue
    } cases[] = {
        {"restarted inside the task's window (续播), the start delay ends", QTime(9, 20), {}, {}, {},
         QTime(9, 20), QTime(9, 21), "task.mp4"},
        {"立即生效 during the task restarts the start delay", QTime(8, 59), {}, QTime(9, 10),
         [](Advertised& day) { day.station->schedule().workingDay.applyNow(); }, QTime(9, 10), QTime(9, 11), "task.mp4"},
        {"the working hours begin while a task played with 立即播放 plays", QTime(7, 58),
         [](Advertised& day) { day.workingHours(QStringLiteral("08:00:00"), QStringLiteral("18:00:00")); },
         QTime(7, 59, 50), [&](Advertised& day) { playNow(day, QStringLiteral("手动")); }, QTime(7, 59, 51),
         QTime(8, 1), "now.mp4"},
        {"a timed task ends while a task played with 立即播放 plays", QTime(8, 59), {}, QTime(9, 30),
         [&](Advertised& day) { playNow(day, QStringLiteral("手动")); }, QTime(9, 30), QTime(10, 1), "now.mp4"},
        {"a task without anything to play comes due during the task", QTime(8, 59),
         [](Advertised& day) {
             day.addTask({QStringLiteral("空"), "09:30:00", "09:40:00", {}});
         },
         {}, {}, QTime(9, 29, 50), QTime(9, 31), "task.mp4"},
    };
    // A fresh day for each case, with the clock at 07:00 so every loadAt is later. The timed task
    // runs from 09:00 to 10:00 and 手动 is left to be played by hand.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Advertised day(QDateTime(QDate(2026, 12, 14), QTime(7, 0)));
        day.startDelay(20);
        day.advertising({day.picture("ad.bmp")}, {day.media("ad.mp3", 3600)});
        // Both task files last 7200 s, longer than any checked window, so a task never runs out of
        // media while it is checked.
        day.media("task.mp4", 7200);
        day.media("now.mp4", 7200);
        day.addTask({QStringLiteral("任务"), "09:00:00", "10:00:00", {"task.mp4"}});
        day.addTask({QStringLiteral("手动"), "12:00:00", "12:30:00", {"now.mp4"}});
        if (c.lay)
            c.lay(day);
        day.loadAt(c.loadAt);
        if (c.act) {
            day.runTo(c.actAt);
            c.act(day);
        }
        day.runTo(c.from);
        // Only advert events logged after from are counted, so a start logged before the checked
        // window does not fail the case.
        const qsizetype advertsBefore = day.adverts().size();
        QStringList faults;
        // Once each simulated second, the queue must hold exactly the expected task file and be
        // playing. Each fault is stamped with the clock time.
        for (QTime t = c.from; t < c.until; t = t.addSecs(1)) {
            day.runTo(t.addSecs(1));
            const QString at = day.clock.now().toString(QStringLiteral("HH:mm:ss "));
            if (day.station->queue().items() != QStringList{day.file(c.plays)})
                faults << at + "the queue holds " + day.station->queue().items().join(',');
            else if (!day.playing())
                faults << at + "the task does not play";
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 3).join(" | ").toStdString();
        EXPECT_TRUE(day.adverts().mid(advertsBefore).filter(" start").isEmpty())
            << day.adverts().mid(advertsBefore).join(", ").toStdString();
    }
}

// With the task at 09:10:00, the music is already fading by 09:09:54.5. By 09:09:55.5 the
// slideshow has stopped and "stop" is logged at 09:09:55, five seconds before the task.
TEST(AdvertisingGivesWay, theSlideshowStopsAndTheMusicFadesBeforeTheNextTask)
{
    Advertised day;
    day.advertising({day.picture("a.bmp"), day.picture("b.bmp")}, {day.media("ad.mp3", 3600)}, 5);
    day.addTask({QStringLiteral("任务"), "09:10:00", "09:20:00", {"task.mp3"}});
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 9, 53));
    Station& s = *day.station;
    EXPECT_TRUE(s.advertising().slideshow.switching());
    day.runTo(QTime(9, 9, 54, 500));
    EXPECT_TRUE(s.mainVolume().fadingOut());
    day.runTo(QTime(9, 9, 55, 500));
    EXPECT_FALSE(s.advertising().slideshow.switching());
    EXPECT_TRUE(day.adverts().contains("09:09:55 stop"));
}

TEST(AdvertisingReEdit, reEditStopsPlaybackAndReturnsToEditingOnlyOnYes)
{
    // No leaves playback running and saving disabled. Yes stops the music, enables saving and
    // pauses the slideshow. The picture list is kept in both cases.
    for (bool yes : {false, true}) {
        Advertised day;
        day.advertising({day.picture("a.bmp")}, {day.media("ad.mp3", 600)});
        day.loadAt(QTime(9, 0));
        day.runTo(QTime(9, 0, 11));
        day.dialogs.queueAnswer(yes);
        day.station->advertising().playback.reEdit();
        const AdvertisingStore& store = day.station->advertising().store;
        EXPECT_EQ(day.dialogs.shown().last().title, "读出媒体广告内容");
        EXPECT_EQ(store.playing(), !yes) << yes;
        EXPECT_EQ(store.saveEnabled(), yes) << yes;
        EXPECT_EQ(day.playing(), !yes) << yes;
        EXPECT_EQ(day.station->advertising().slideshow.paused(), yes) << yes;
        EXPECT_EQ(store.settings().pictures, QStringList{day.file("a.bmp")}) << yes;
    }
}

// Ticking 媒体广告 starts advertising as the start delay would, with the playback window shown,
// but not over a task, outside the working hours, or before the start delay has run out.
TEST(AdvertisingStart, tickingTheOptionStartsAdvertisingAsTheStartDelayWould)
{
    const struct Case {
        const char* name;
        QTime tickAt;
        bool starts;      // at once
        QString queue;    // what the queue holds after the tick ("" nothing)
    } cases[] = {
        {"no task, inside the working hours", QTime(9, 30), true, "ad.mp3"},
        {"a task plays", QTime(10, 30), false, "task.mp3"},
        {"outside the working hours", QTime(19, 0), false, ""},
        {"the start delay still runs", QTime(9, 0, 5), false, ""},
    };
    // Four cases with working hours of 08:00 to 18:00 and a 20 s delay from 09:00. At 09:30
    // nothing blocks, so advertising starts and the queue holds ad.mp3. At 10:30 the task keeps
    // its queue. At 19:00 the queue stays empty. At 09:00:05 the delay has not ended.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvertisingStation day;
        day.startDelay(20);
        day.workingHours(QStringLiteral("08:00:00"), QStringLiteral("18:00:00"));
        day.advertising({day.picture("ad.bmp")}, {day.media("ad.mp3", 3600)});
        day.media("task.mp3", 7200);
        day.addTask({QStringLiteral("任务"), "10:00:00", "11:00:00", {"task.mp3"}});
        day.loadAt(QTime(9, 0));
        day.runTo(c.tickAt);
        Station& s = *day.station;
        const bool shownBefore = s.displayParts().window.isVisible();
        day.station->options().setOn(QStringLiteral("显示图片"), true);
        // One simulated second gives the station time to react to the tick before the checks.
        day.clock.advanceBy(1000);
        EXPECT_EQ(day.adverts().filter(" start").size(), c.starts ? 1 : 0) << day.adverts().join(", ").toStdString();
        EXPECT_EQ(s.queue().items(), c.queue.isEmpty() ? QStringList() : QStringList{day.file(c.queue)});
        // The playback window appears only when advertising starts, or if it was already visible.
        // The advertising store's window is shown in every case.
        EXPECT_EQ(s.displayParts().window.isVisible(), c.starts || shownBefore);
        EXPECT_TRUE(s.windows().isVisible(AdvertisingStore::kWindow));
        if (c.starts)
            EXPECT_TRUE(day.playing());
    }
    // Ticked while the start delay runs, advertising starts once, when the delay ends.
    AdvertisingStation day;
    day.startDelay(20);
    day.advertising({day.picture("ad.bmp")}, {day.media("ad.mp3", 3600)});
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 0, 5));
    day.station->options().setOn(QStringLiteral("显示图片"), true);
    day.runTo(QTime(9, 0, 30));
    EXPECT_EQ(day.adverts().filter(" start"), QStringList{"09:00:20 start"});
}

TEST(ScreenSaver, ticksTheAdvertisingOptionWithItsMessage)
{
    AdvertisingStation day;
    day.loadAt(QTime(9, 0));
    // Turning 屏保 on also turns 显示图片 on, shows the advertising window, and shows exactly one
    // message.
    day.station->options().setOn(QStringLiteral("屏保"), true);
    EXPECT_TRUE(day.station->options().isOn(QStringLiteral("显示图片")));
    EXPECT_TRUE(day.station->windows().isVisible(AdvertisingStore::kWindow));
    EXPECT_EQ(day.dialogs.messageTexts(), QStringList{"选择该功能同时会选择广告播放"});
}

// A touch hides the playback window and pauses; it comes back 19 to 39 s after the last input.
TEST(ScreenSaver, aTouchHidesThePlaybackWindowUntilNobodyHasTouchedItForTwentyToFortySeconds)
{
    // The touch falls at 0, 7 and 13 s past the minute, so the window's return is measured from
    // several offsets. The window must return between 19 and 40 s after the touch, with the music
    // playing.
    for (int touchAt : {0, 7, 13}) {
        Advertised day;
        day.option(QStringLiteral("屏保"), true);
        day.advertising({day.picture("a.bmp")}, {day.media("ad.mp3", 3600)});
        day.loadAt(QTime(9, 0));
        day.runTo(QTime(9, 1, touchAt));
        Station& s = *day.station;
        ASSERT_TRUE(s.displayParts().window.isVisible());
        s.displayParts().pointer.click(PlaybackPointer::Target::PictureArea);
        EXPECT_FALSE(s.displayParts().window.isVisible());
        EXPECT_EQ(s.mainPlayer().playState(), MediaPlayer::Paused);

        const QDateTime touched = day.clock.now();
        int back = -1;
        for (int second = 1; second <= 60 && back < 0; ++second) {
            // The simulated idle time grows by one second per step, counted from the touch.
            day.system.idle = qint64(second) * 1000;
            day.clock.advanceBy(1000);
            if (s.displayParts().window.isVisible())
                back = int(touched.secsTo(day.clock.now()));
        }
        EXPECT_GE(back, 19) << "touched at " << touchAt;
        EXPECT_LE(back, 40) << "touched at " << touchAt;
        EXPECT_TRUE(day.playing()) << "touched at " << touchAt;
    }
}

TEST(ScreenSaver, withoutTheScreenSaverOptionIdleTimeBringsNothingBack)
{
    Advertised day;
    day.advertising({day.picture("a.bmp")}, {day.media("ad.mp3", 3600)});
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 1));
    // Without 屏保, a hidden window stays hidden even after 60 s of idle time.
    day.station->displayParts().window.setVisible(false);
    day.system.idle = 60000;
    day.runTo(QTime(9, 2));
    EXPECT_FALSE(day.station->displayParts().window.isVisible());
}

// Three tasks in a working day: whenever none plays (after the start delay and outside the
// 6 s before a start), the advertising music plays and the slideshow switches.
TEST(AdvertisingDay, advertisingFillsEveryGapBetweenThreeTasks)
{
    Advertised day;
    day.workingHours(QStringLiteral("08:00:00"), QStringLiteral("18:00:00"));
    const QStringList music{day.media("ad1.mp3", 200), day.media("ad2.mp3", 250)};
    // Working hours are 08:00 to 18:00. There are two tracks of 200 and 250 s and a 10 s switch
    // time. Loading at 08:30 with the 10 s delay gives the first start at 08:30:10.
    day.advertising({day.picture("a.bmp"), day.picture("b.bmp")}, music, 10);
    struct Window {
        QTime start, end;
    };
    const QList<Window> tasks{{QTime(9, 0), QTime(9, 30)}, {QTime(12, 0), QTime(12, 45)}, {QTime(15, 0), QTime(15, 20)}};
    for (int i = 0; i < tasks.size(); ++i) {
        const QString media = QStringLiteral("task%1.mp3").arg(i);
        day.addTask({QStringLiteral("任务%1").arg(i), tasks[i].start.toString("HH:mm:ss"),
                     tasks[i].end.toString("HH:mm:ss"), {media}});
        // Task files last 300 s, shorter than every task window. Inside a task, only the queue's
        // content is checked, not whether it plays.
        day.durations.insert(day.file(media), 300);
    }
    day.loadAt(QTime(8, 30));
    Station& s = *day.station;
    int gapSeconds = 0;
    int taskSeconds = 0;
    QStringList faults;
    // Samples every 10 s from 08:31 to 17:59. Samples from 6 s before to 5 s after a start, and up
    // to 5 s after an end, are skipped. A sample more than 5 s after a start and before the end
    // counts as inside that task.
    for (QTime t(8, 31); t < QTime(17, 59); t = t.addSecs(10)) {
        day.runTo(t);
        int inTask = -1;
        bool nearStart = false;
        for (int i = 0; i < tasks.size(); ++i) {
            const int fromStart = tasks[i].start.secsTo(t);
            if (fromStart > 5 && t.secsTo(tasks[i].end) > 0)
                inTask = i;
            if (fromStart >= -6 && fromStart <= 5)
                nearStart = true;
            if (tasks[i].end.secsTo(t) >= 0 && tasks[i].end.secsTo(t) <= 5)
                nearStart = true; // the end is seen within 5 s
        }
        if (nearStart)
            continue;
        const QString at = t.toString("HH:mm:ss");
        if (inTask >= 0) {
            ++taskSeconds;
            if (s.queue().items() != QStringList{day.file(QStringLiteral("task%1.mp3").arg(inTask))})
                faults << at + " task list missing";
        } else {
            ++gapSeconds;
            // Between two items the next-item timer runs for a second.
            if (!s.advertising().playback.ownsPlayQueue() || !(day.playing() || s.queue().nextItemTimerActive()))
                faults << at + " no advertising music";
            if (!s.advertising().slideshow.switching())
                faults << at + " no slideshow";
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 10).join(", ").toStdString();
    // The minimum counts make sure the loop really sampled many gap and task moments rather than
    // passing because nothing was checked.
    EXPECT_GT(gapSeconds, 2000);
    EXPECT_GT(taskSeconds, 500);
    // After each task ends, advertising starts again one second later, at 09:30:01, 12:45:01 and
    // 15:20:01.
    EXPECT_EQ(day.adverts().filter(" start"),
              (QStringList{"08:30:10 start", "09:30:01 start", "12:45:01 start", "15:20:01 start"}));
}

// A head office's list serves every shop: entries relative to the data folder are taken from
// there; a path check at load keeps them as written.
TEST(AdvertisingLists, entriesNamedRelativeToTheDataFolderShowAndPlayFromThere)
{
    Advertised day;
    QDir(day.dir.path()).mkpath(QStringLiteral("media"));
    const QString picture = day.picture(QStringLiteral("media/p0.bmp"));
    const QString song = day.media(QStringLiteral("media/a.mp3"), 60);
    // The lists are given relative to the data folder. The queue and the logged picture event use
    // the full path, while the store keeps the entry as written.
    day.advertising({QStringLiteral("media/p0.bmp")}, {QStringLiteral("media/a.mp3")}, 5);
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 0, 16));
    EXPECT_EQ(day.station->queue().items(), QStringList{song});
    EXPECT_EQ(day.station->advertising().store.settings().pictures, QStringList{QStringLiteral("media/p0.bmp")});
    ASSERT_FALSE(day.eventsOf(QStringLiteral("picture")).isEmpty());
    EXPECT_EQ(day.eventsOf(QStringLiteral("picture")).first().fields.value("path").toString(), picture);
}

} // namespace
} // namespace tov::testing
