/*
 * Tests the calendar rules (stop dates kept in the date file, weekday stops, working hours) and
 * the working day that applies them, in two layers. Full station days load a StationDay at a given
 * time, run it forward on the simulated clock and check the schedule state, the status line, the
 * message log, the dialogs shown and the plays. RulesRig instead builds the rules and the working
 * day alone over a fresh data folder, with every part behind a seam recorded, so the calls that
 * applyToday and applyNow make can be checked one by one. Helpers write the date file as GB18030
 * text with CR LF line ends and read it back through IniFile.
 */
#include "store/gb18030.h"
#include "tests/qt_printers.h"
#include "tests/schedule/recording_seams.h"
#include "tests/schedule/station_day.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <memory>
#include <optional>

using namespace tov;
using tov::testing::RecordingSeams;
using tov::testing::SimStation;
using tov::testing::StationDay;

namespace {

// The date RulesRig runs on; the full-day tests treat 2026-12-14 as today and as a Monday too.
const QDate kMonday(2026, 12, 14);
// The media status every stopped state shows, checked by expectStopped.
const QString kNotWorking = QStringLiteral("不在工作时段内");
// Section names as the files spell them: the count section holds quantity, the date section the
// numbered date keys, and the work section sits in the control file.
const QString kCountSection = QStringLiteral("The number of Date");
const QString kDateSection = QStringLiteral("Holiday");
const QString kWorkSection = QStringLiteral("广告时间选项");

// "HH:mm:ss", or "HH:mm:ss.zzz" where the millisecond matters.
QTime at(const char* text)
{
    const QString s = QString::fromLatin1(text);
    // The length picks the format: "08:59:59.999" has 12 characters, more than 8, and parses with
    // milliseconds, while "08:00:00" has exactly 8.
    return QTime::fromString(s, s.size() > 8 ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

// 【DATE】.ini as an operator writes it by hand: GB18030 text with CR LF line ends.
void writeDateFile(const SimStation& sim, const QStringList& dates)
{
    // Keys are numbered from 0, so dates {a, b} give quantity=2, 0Date=a and 1Date=b.
    QString text = QStringLiteral("[The number of Date]\r\nquantity=%1\r\n[Holiday]\r\n").arg(dates.size());
    for (int i = 0; i < dates.size(); ++i)
        text += QStringLiteral("%1Date=%2\r\n").arg(i).arg(dates[i]);
    QFile f(sim.file(CalendarRules::kFileName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gb18030::encode(text));
}

QByteArray dateFileBytes(const SimStation& sim)
{
    QFile f(sim.file(CalendarRules::kFileName));
    // A missing or unopenable file reads as no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The stop dates the file holds: every numbered key present, and the count it claims.
struct StoredDates {
    int quantity = 0;
    QStringList dates;
};

StoredDates storedDates(const SimStation& sim)
{
    IniFile ini;
    ini.setPath(sim.file(CalendarRules::kFileName));
    StoredDates stored{ini.readInt(kCountSection, QStringLiteral("quantity")), {}};
    // Reading stops at the first missing or empty key, so with keys 0, 1 and 3 only two dates come
    // back; the count is read apart and not compared here.
    for (int i = 0;; ++i) {
        const QString date = ini.readString(kDateSection, QString::number(i) + QStringLiteral("Date"));
        if (date.isEmpty())
            return stored;
        stored.dates << date;
    }
}

void storeWorkingHours(const SimStation& sim, const QString& start, const QString& end)
{
    // runPic set to 1 together with a start and end turns the working hours on.
    const QString control = DataFolder::kControl;
    sim.writeIni(control, kWorkSection, QStringLiteral("runPic"), QStringLiteral("1"));
    sim.writeIni(control, kWorkSection, QStringLiteral("PicStartTime"), start);
    sim.writeIni(control, kWorkSection, QStringLiteral("PicEndTime"), end);
}

QStringList todayNames(Station& station)
{
    QStringList names;
    for (const MediaTask& task : station.schedule().tasks.todayList())
        names << task.name;
    return names;
}

// Stopped means all three at once: not working, the scheduler not ticking, and the not-working
// media status.
void expectStopped(Station& station, const std::string& context)
{
    EXPECT_FALSE(station.schedule().workingDay.working()) << context;
    EXPECT_FALSE(station.schedule().scheduler.ticking()) << context;
    EXPECT_EQ(station.status().text(StatusLine::kMedia), kNotWorking) << context;
}

// ------------------------------------------------------------ what the operator sees

TEST(CalendarRules, theStopDateFileIsCleanedAtStartAndUnreadableDatesStayWithoutMatching)
{
    StationDay day;
    // Today in another format and a word cannot be read as dates; the operator keeps them.
    writeDateFile(day, {"2027-01-01", "2026-12-13", "2026-12-20", "2026/12/14", "节假日"});
    // Loaded at 08:00 on 2026-12-14: 2026-12-13 is past and goes, while "2026/12/14" names today
    // in another format and so never matches it.
    Station& station = day.loadAt(at("08:00:00"));

    const QStringList kept{"2026-12-20", "2026/12/14", "2027-01-01", "节假日"};
    // Sorted as text, "2026-12-20" comes before "2026/12/14" because '-' sorts before '/', and the
    // word sorts after every entry that starts with a digit.
    EXPECT_EQ(station.schedule().rules.stopDates(), kept) << "sorted as text, the past date gone";
    const StoredDates stored = storedDates(day);
    EXPECT_EQ(stored.dates, kept);
    // The stored count is rewritten to match the dates actually kept.
    EXPECT_EQ(stored.quantity, kept.size());
    EXPECT_TRUE(station.schedule().workingDay.working()) << "no entry reads as today";
    EXPECT_TRUE(station.schedule().scheduler.ticking());
}

// A count that disagrees with the dates listed (a date added by hand, a stray number) loses
// no date and costs no time: every date present is read, and the message log says once that
// the count was wrong.
TEST(CalendarRules, everyListedStopDateIsReadWhateverTheCountSays)
{
    const struct {
        const char* count;
        bool told;
    } counts[] = {{"3", false}, {"1", true}, {"-3", true}, {"0", true}, {"100000000", true}, {"很多", true}};
    for (const auto& [count, told] : counts) {
        SCOPED_TRACE(count);
        StationDay day;
        QFile f(day.file(CalendarRules::kFileName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The third key is spelled "2date" in lower case, yet the test expects its date among
        // those read.
        f.write(gb18030::encode(QStringLiteral("[The number of Date]\r\nquantity=%1\r\n[Holiday]\r\n"
                                               "0Date=2026-12-20\r\n1Date=2027-01-01\r\n2date=2026-12-25\r\n")
                                    .arg(QLatin1String(count))));
        f.close();
        Station& station = day.loadAt(at("08:00:00"));

        const QStringList all{"2026-12-20", "2026-12-25", "2027-01-01"};
        EXPECT_EQ(station.schedule().rules.stopDates(), all);
        const StoredDates stored = storedDates(day);
        EXPECT_EQ(stored.dates, all);
        EXPECT_EQ(stored.quantity, all.size());
        const QString line = QStringLiteral("文件中的数量与所列条目不符，已按所列条目读取:") + day.file(CalendarRules::kFileName);
        // Exactly one such line, or none when the count agrees, so a wrong count is not reported
        // twice.
        EXPECT_EQ(station.log().text().count(line), told ? 1 : 0) << station.log().text().toStdString();
    }
}

TEST(CalendarRules, addingAStopDateAsksFirstAndRefusesADateAlreadyListed)
{
    // Each case holds the date, the answer queued for the question, whether the date ends up
    // added, and whether the duplicate message follows.
    struct Case {
        const char* date;
        bool yes;
        bool added;
        bool duplicateMessage;
    } cases[] = {
        {"2026-12-24", true, true, false},
        {"2026-12-24", false, false, false},
        {"2026-12-20", true, false, true},
        {"2026-12-20", false, false, false},
    };
    for (const Case& c : cases) {
        const std::string context = std::string(c.date) + (c.yes ? " yes" : " no");
        StationDay day;
        writeDateFile(day, {"2026-12-20", "2027-01-01"});
        // Both listed dates are after today, so both survive the cleaning at start.
        Station& station = day.loadAt(at("10:00:00"));
        const QStringList before = station.schedule().rules.stopDates();
        const QByteArray bytesBefore = dateFileBytes(day);
        const QDate date = QDate::fromString(QString::fromLatin1(c.date), QStringLiteral("yyyy-MM-dd"));

        // The queued answer replies to the first question shown.
        day.dialogs.queueAnswer(c.yes);
        station.schedule().rules.addStopDate(date);

        const auto& shown = day.dialogs.shown();
        // The question comes first even for a listed date; only after a yes does the duplicate
        // message appear, and a no shows nothing more.
        ASSERT_GE(shown.size(), 1) << context;
        EXPECT_EQ(shown[0].kind, QStringLiteral("question")) << context;
        EXPECT_EQ(shown[0].title, QStringLiteral("添加不需要定时播放的日期")) << context;
        EXPECT_EQ(shown[0].text, QStringLiteral("确实要添加%1这个日期为不播放的日期吗？").arg(c.date)) << context;
        EXPECT_EQ(day.dialogs.messageTexts(),
                  c.duplicateMessage ? QStringList{QStringLiteral("日期有重复，无法添加！")} : QStringList())
            << context;
        // The last dialog is the duplicate message under kMessageTitle, or else the question was
        // the only one.
        EXPECT_EQ(shown.last().title, c.duplicateMessage ? kMessageTitle : shown[0].title) << context;
        // Only a date actually added leaves the working day pending, waiting for applyNow.
        EXPECT_EQ(station.schedule().workingDay.pending(), c.added) << context;
        if (c.added) {
            QStringList expected = before;
            expected << QString::fromLatin1(c.date);
            expected.sort();
            EXPECT_EQ(station.schedule().rules.stopDates(), expected) << context;
            EXPECT_EQ(storedDates(day).dates, expected) << context;
        } else {
            EXPECT_EQ(station.schedule().rules.stopDates(), before) << context;
            // A declined or duplicate date leaves the file's bytes untouched, not merely the same
            // dates.
            EXPECT_EQ(dateFileBytes(day), bytesBefore) << context;
        }
    }
}

TEST(CalendarRules, aChangedRuleWaitsForApplyNow)
{
    // 2026-12-15 is a Tuesday, the weekday the first case stops, and the date the second case
    // lists.
    const QDate tuesday(2026, 12, 15);
    struct Case {
        const char* change;
        std::function<void(StationDay&, Station&)> make;
    } cases[] = {
        {"a weekday stop", [](StationDay&, Station& s) { s.options().setOn(QStringLiteral("周二"), true); }},
        {"today as a stop date",
         [tuesday](StationDay& d, Station& s) {
             d.dialogs.queueAnswer(true);
             s.schedule().rules.addStopDate(tuesday);
         }},
    };
    for (const Case& c : cases) {
        // Station day starting at 09:00 on that Tuesday, loaded at 10:00 while working.
        StationDay day(QDateTime(tuesday, QTime(9, 0)));
        Station& station = day.loadAt(at("10:00:00"));
        ASSERT_FALSE(station.schedule().workingDay.pending());

        c.make(day, station);
        EXPECT_TRUE(station.schedule().workingDay.pending()) << c.change;
        // Five minutes later the change has still not taken effect.
        day.runTo(at("10:05:00"));
        EXPECT_TRUE(station.schedule().workingDay.working()) << c.change;
        EXPECT_TRUE(station.schedule().scheduler.ticking()) << c.change;

        // Only applyNow puts the change in force, stopping the station at once.
        station.schedule().workingDay.applyNow();
        EXPECT_FALSE(station.schedule().workingDay.pending()) << c.change;
        expectStopped(station, c.change);
    }
}

TEST(CalendarRules, aStopDayStopsTheStationFromTheStart)
{
    struct Case {
        const char* name;
        QStringList stopDates;
        // Checked through *c.weekdayKey, so an empty string writes no weekday key.
        const char* weekdayKey; // "" for none
        bool shutdownOnStopDay;
        bool stopped;
        QString shutdownStatus;
    } cases[] = {
        {"today listed", {"2026-12-14"}, "", false, true, QString()},
        {"Monday stopped", {"2026-12-20"}, "周一", false, true, QString()},
        {"only Tuesday stopped", {}, "周二", false, false, QString()},
        {"today listed, shut down", {"2026-12-14"}, "", true, true, QStringLiteral("正关机倒计时")},
    };
    // Cases: today listed; today's weekday stopped while the file lists another date; only Tuesday
    // stopped, which leaves Monday working; today listed with the shutdown option, whose status
    // shows the shutdown countdown.
    for (const Case& c : cases) {
        StationDay day;
        writeDateFile(day, c.stopDates);
        if (*c.weekdayKey)
            day.writeIni(DataFolder::kControl, QStringLiteral("复选控制"), QString::fromUtf8(c.weekdayKey), QStringLiteral("1"));
        if (c.shutdownOnStopDay)
            day.writeIni(DataFolder::kControl, QStringLiteral("复选控制"), QStringLiteral("noPlayCloseComputer"), QStringLiteral("1"));
        day.addTask({"早场", "08:30:00", "08:40:00", {"a.mp3"}});
        day.media(QStringLiteral("a.mp3"), 600);
        Station& station = day.loadAt(at("08:00:00"));
        // Runs past the 08:30 task start.
        day.runTo(at("09:00:00"));

        if (c.stopped) {
            expectStopped(station, c.name);
            EXPECT_TRUE(day.plays().isEmpty()) << c.name;
            EXPECT_EQ(station.status().text(StatusLine::kShutdown), c.shutdownStatus) << c.name;
        } else {
            EXPECT_TRUE(station.schedule().workingDay.working()) << c.name;
            // The play is logged at 08:30:01, one second after the task's start time.
            EXPECT_EQ(day.plays(), QStringList{"08:30:01 a.mp3"}) << c.name;
        }
    }
}

TEST(CalendarRules, beforeTheWorkingHoursTheStationWorksButNoTaskStarts)
{
    StationDay day;
    // Hours 09:00 to 17:30, turned on.
    storeWorkingHours(day, QStringLiteral("09:00:00"), QStringLiteral("17:30:00"));
    day.addTask({"八点半", "08:30:00", "08:40:00", {"a.mp3"}});
    day.addTask({"九点半", "09:30:00", "09:40:00", {"b.mp3"}});
    day.media(QStringLiteral("a.mp3"), 600);
    day.media(QStringLiteral("b.mp3"), 600);
    Station& station = day.loadAt(at("08:00:00"));

    EXPECT_TRUE(station.schedule().workingDay.working());
    EXPECT_TRUE(station.schedule().scheduler.ticking());
    // The 08:30 task lies before the hours and is left out of today's list, though the station
    // works and ticks.
    EXPECT_EQ(todayNames(station), QStringList{"九点半"});
    day.runTo(at("09:31:00"));
    EXPECT_EQ(day.plays(), QStringList{"09:30:01 b.mp3"});
}

TEST(CalendarRules, newWorkingHoursReloadTodaysTasksAndApplyAtOnce)
{
    struct Hours {
        bool on;
        QTime start;
        QTime end;
    };
    // Each case: hours stored before loading (none means off), hours set at 10:00, today's task
    // names afterwards, and whether the station still works; a window ending 09:30 is over at
    // 10:00 and stops it, while switching hours off brings back both tasks.
    struct Case {
        const char* name;
        std::optional<Hours> stored;
        Hours changed;
        QStringList today;
        bool working;
    } cases[] = {
        {"a later window", std::nullopt, {true, QTime(11, 0), QTime(18, 0)}, {"午"}, true},
        {"a window already over", std::nullopt, {true, QTime(8, 0), QTime(9, 30)}, {"早"}, false},
        {"hours switched off after they ended", Hours{true, QTime(8, 0), QTime(9, 30)},
         {false, QTime(8, 0), QTime(9, 30)}, {"早", "午"}, true},
    };
    for (const Case& c : cases) {
        StationDay day;
        if (c.stored)
            storeWorkingHours(day, c.stored->start.toString(), c.stored->end.toString());
        day.addTask({"早", "09:00:00", "09:10:00", {"a.mp3"}});
        day.addTask({"午", "12:00:00", "12:10:00", {"b.mp3"}});
        Station& station = day.loadAt(at("10:00:00"));
        // Wednesday is not today, so this change alone would only wait; setWorkingHours applies it
        // with the new hours, so nothing is pending afterwards.
        station.options().setOn(QStringLiteral("周三"), true); // a change that waits

        ASSERT_TRUE(station.options().setWorkingHours(c.changed.on, c.changed.start, c.changed.end)) << c.name;
        EXPECT_EQ(todayNames(station), c.today) << c.name;
        EXPECT_FALSE(station.schedule().workingDay.pending()) << c.name << ": applied as a press of the button";
        if (c.working) {
            EXPECT_TRUE(station.schedule().workingDay.working()) << c.name;
            EXPECT_TRUE(station.schedule().scheduler.ticking()) << c.name;
        } else {
            expectStopped(station, c.name);
        }
    }
}

// ------------------------------------------------------------ each seam call in place

// The calendar rules and the working day on the simulated clock over a fresh data folder,
// without a scheduler, with every part behind a seam recorded.
struct RulesRig {
    // Members are built in declaration order, not in this list's order: clock before trace, player
    // before queue and mainVolume that hold it, rules before workingDay; the four seams arguments
    // fill four seam slots with the same recorder.
    explicit RulesRig(const QTime& time = QTime(10, 0))
        : clock(QDateTime(kMonday, time)),
          player(players.createPlayer(Station::kMainPlayer, nullptr)),
          queue({*player, Station::kMainPlayer, clock, trace, log, running}),
          mainVolume({*player, Station::kMainPlayer, clock, trace, seams}),
          rules(folder.file(CalendarRules::kFileName),
                {clock, dialogs, [this](const QString& title, const QString& text) { return dialogs.ask(title, text); },
                 options}),
          workingDay({clock, [this] { return dialogOpen; }, rules, options, splash, status, running, queue, mainVolume,
                      songs, seams, seams, seams, seams})
    {
    }

    // Options as stored before the start, restored as the station restores them.
    void storeOptions(const QList<QPair<QString, QString>>& checks, const QString& workStart = QString(),
                      const QString& workEnd = QString())
    {
        // Written straight to the control file, then read back by options.load as the station does
        // at start.
        IniFile ini;
        ini.setPath(folder.file(DataFolder::kControl));
        for (const auto& [key, value] : checks)
            ini.writeString(QStringLiteral("复选控制"), key, value);
        // An empty start leaves the working hours as the file already has them.
        if (!workStart.isEmpty()) {
            ini.writeString(kWorkSection, QStringLiteral("runPic"), QStringLiteral("1"));
            ini.writeString(kWorkSection, QStringLiteral("PicStartTime"), workStart);
            ini.writeString(kWorkSection, QStringLiteral("PicEndTime"), workEnd);
        }
        options.load();
    }

    // The main player plays a long item, with the given volume in loop mode.
    void playSomething(int volume)
    {
        const QString path = folder.file(QStringLiteral("a.mp3"));
        // Creates an empty file so the path exists; the player's length comes from the factory,
        // 3600 seconds for any path.
        QFile(path).open(QIODevice::WriteOnly);
        queue.setModeByName(QStringLiteral("循环"));
        mainVolume.setVolume(volume);
        player->setURL(path);
        // One simulated millisecond, after which the tests expect the player to report Playing.
        clock.advanceBy(1);
    }

    QTemporaryDir dir;
    DataFolder folder{dir.path()};
    platform::SimClock clock;
    platform::Trace trace{clock};
    platform::ScriptedDialogs dialogs;
    platform::RecordingSystemServices system;
    MessageLog log{folder.file(DataFolder::kPlayLog), clock, trace};
    AutoStart autoStart{system, dialogs, log};
    MainOptions options{folder.file(DataFolder::kControl), folder.file(DataFolder::kTimerSet), trace, dialogs, log,
                        autoStart};
    WindowStates windows{trace};
    Splash splash{clock, windows, [] { return false; }};
    StatusLine status{trace};
    RunningTask running;
    RecordingSeams seams;
    // Every media item reports 3600 seconds.
    platform::SimPlayerFactory players{clock, [](const QString&) { return 3600.0; }};
    std::unique_ptr<platform::MediaPlayer> player;
    PlayQueue queue;
    MainVolume mainVolume;
    MediaTaskStore songs{folder, [this](const QTime& t) { return rules.isWorkingTime(t); }, clock, dialogs, log};
    // Read by the working day through its lambda at each call, so a test can set it before
    // applying.
    bool dialogOpen = false;
    CalendarRules rules;
    WorkingDay workingDay;
};

// What the parts were told, in no particular order: each part hears only its own calls.
QStringList sorted(QStringList calls)
{
    // Taken by value, so sorting leaves the recorded list in call order.
    calls.sort();
    return calls;
}

TEST(CalendarRulesSeams, aWorkingDayStartsAdvertisingWhenTheStartDelayRunsOut)
{
    RulesRig rig;
    // A start delay of 30 seconds.
    rig.options.setStartDelay(30);
    rig.workingDay.applyToday();
    ASSERT_TRUE(rig.workingDay.working());
    EXPECT_TRUE(rig.workingDay.advertisingDelayRunning());
    EXPECT_FALSE(rig.seams.calls.contains(QStringLiteral("start()")));

    // Clears the calls applyToday made, so only what the delay triggers is left.
    rig.seams.calls.clear();
    // At 29999 ms nothing has happened; the single step to exactly 30000 ms ends the delay with
    // one startAfterDelay call.
    rig.clock.advanceBy(30 * 1000 - 1);
    EXPECT_TRUE(rig.workingDay.advertisingDelayRunning());
    EXPECT_TRUE(rig.seams.calls.isEmpty());
    rig.clock.advanceBy(1);
    EXPECT_FALSE(rig.workingDay.advertisingDelayRunning());
    EXPECT_EQ(rig.seams.calls, QStringList{"startAfterDelay()"});
}

// The advertising part pauses only its own music (see the advertising tests); whatever else
// plays goes on.
TEST(CalendarRulesSeams, advertisingThatMayNotPlayLeavesThePlayerInOrderAtFifty)
{
    // When advertising may not play, stopAndPause is called, the mode becomes Sequential and the
    // volume 50 on both slider and player; when it may, loop and 80 stay. Play state stays Playing
    // in both cases.
    struct Case {
        bool mayPlay;
        QStringList calls;
        int playState;
        int mode;
        int volume;
    } cases[] = {
        {false, {"clearInsertion(true)", "stopAndPause()", "startSpeechTasks(true)"}, platform::MediaPlayer::Playing,
         PlayQueue::Sequential, 50},
        {true, {"clearInsertion(true)", "startSpeechTasks(true)"}, platform::MediaPlayer::Playing, PlayQueue::Loop, 80},
    };
    for (const Case& c : cases) {
        RulesRig rig;
        rig.playSomething(80);
        ASSERT_EQ(rig.player->playState(), platform::MediaPlayer::Playing);
        rig.seams.advertisingMayPlay = c.mayPlay;

        rig.workingDay.applyToday();
        EXPECT_EQ(sorted(rig.seams.calls), sorted(c.calls)) << "may play " << c.mayPlay;
        EXPECT_EQ(rig.player->playState(), c.playState) << "may play " << c.mayPlay;
        EXPECT_EQ(rig.queue.mode(), c.mode) << "may play " << c.mayPlay;
        EXPECT_EQ(rig.mainVolume.sliderValue(), c.volume) << "may play " << c.mayPlay;
        EXPECT_EQ(rig.player->volume(), c.volume) << "may play " << c.mayPlay;
    }
}

TEST(CalendarRulesSeams, speechTasksStartOnceAsTheFirstThenReload)
{
    RulesRig rig;
    // Three applies: only the first passes true to startSpeechTasks, the rest false.
    for (int i = 0; i < 3; ++i)
        rig.workingDay.applyToday();
    EXPECT_EQ(rig.seams.calls.filter(QStringLiteral("startSpeechTasks")),
              (QStringList{"startSpeechTasks(true)", "startSpeechTasks(false)", "startSpeechTasks(false)"}));
}

TEST(CalendarRulesSeams, theSplashReturnsOnlyWhenNoQuestionIsOpen)
{
    // With a question dialog open the splash window stays hidden.
    for (bool questionOpen : {false, true}) {
        RulesRig rig;
        rig.dialogOpen = questionOpen;
        rig.workingDay.applyToday();
        EXPECT_EQ(rig.windows.isVisible(WindowStates::kSplash), !questionOpen) << "question open " << questionOpen;
    }
}

TEST(CalendarRulesSeams, theStopStateSilencesEverythingAndShutsDownOnlyOnAStopDay)
{
    // The four calls every stop state makes, a stop day or after hours alike.
    const QStringList silenced{"restoreDefaultView()", "hidePlaybackWindows()", "stopSlideshowTimer()",
                               "switchSpeechOff()"};
    // A stop day comes from the Monday weekday option; otherwise 18:00 is past the 09:00 to 17:30
    // hours. The shutdown sequence runs only on a stop day with the shutdown option; the timed
    // shutdown at 22:15:30 shows without its seconds.
    struct Case {
        const char* name;
        bool stopDay; // else after the working hours
        bool shutdownOnStopDay;
        bool timedShutdown;
        QString shutdownStatus;
        bool shutsDown;
    } cases[] = {
        {"stop day, shutdown on stop days", true, true, true, QStringLiteral("正关机倒计时"), true},
        {"stop day, timed shutdown only", true, false, true, QStringLiteral("关机 22:15"), false},
        {"stop day, no shutdown", true, false, false, QString(), false},
        {"after hours, shutdown on stop days", false, true, true, QString(), false},
        {"after hours, timed shutdown only", false, false, true, QStringLiteral("关机 22:15"), false},
    };
    for (const Case& c : cases) {
        RulesRig rig(QTime(18, 0));
        rig.storeOptions({{"周一", c.stopDay ? "1" : "0"}, {"noPlayCloseComputer", c.shutdownOnStopDay ? "1" : "0"}},
                         QStringLiteral("09:00:00"), QStringLiteral("17:30:00"));
        if (c.timedShutdown)
            rig.options.setTimedShutdown(true, QTime(22, 15, 30));
        rig.queue.addItems({QStringLiteral("a.mp3")});
        // Filled in so the test can see the stop state clear them.
        rig.running.startText = QStringLiteral("17:00:00");
        rig.running.endText = QStringLiteral("18:30:00");

        rig.workingDay.applyToday();
        QStringList expected = silenced;
        if (c.shutsDown)
            expected << QStringLiteral("runShutdownSequence()");
        EXPECT_EQ(sorted(rig.seams.calls), sorted(expected)) << c.name;
        // The original view shows the playback window again: the hide must come after it.
        EXPECT_LT(rig.seams.calls.indexOf(QStringLiteral("restoreDefaultView()")),
                  rig.seams.calls.indexOf(QStringLiteral("hidePlaybackWindows()")))
            << c.name;
        EXPECT_FALSE(rig.workingDay.working()) << c.name;
        // The stop state empties the queue as well.
        EXPECT_EQ(rig.queue.count(), 0) << c.name;
        EXPECT_TRUE(rig.running.startText.isEmpty()) << c.name;
        EXPECT_TRUE(rig.running.endText.isEmpty()) << c.name;
        EXPECT_EQ(rig.status.text(StatusLine::kMedia), kNotWorking) << c.name;
        EXPECT_EQ(rig.status.text(StatusLine::kShutdown), c.shutdownStatus) << c.name;
    }
}

// Times of day compare in whole seconds: a tick or a press lands somewhere inside its second.
TEST(CalendarRulesSeams, workingHoursCountWholeSecondsWithBothBoundsIncluded)
{
    // The end second counts whole: 17:30:00.999 is still working time, 17:30:01.000 is not;
    // 08:59:59.999 is outside the hours, yet the station works, it only starts nothing.
    struct Case {
        const char* now;
        bool workingTime;
        bool working; // before the start the station works, it only plays nothing
    } cases[] = {
        {"08:59:59.999", false, true}, {"09:00:00.000", true, true},  {"17:30:00.000", true, true},
        {"17:30:00.999", true, true},  {"17:30:01.000", false, false},
    };
    for (const Case& c : cases) {
        RulesRig rig(at(c.now));
        rig.storeOptions({}, QStringLiteral("09:00:00"), QStringLiteral("17:30:00"));
        // The rules judge the clock's time of day alone, before applyNow acts on it.
        EXPECT_EQ(rig.rules.isWorkingTime(rig.clock.now().time()), c.workingTime) << c.now;
        rig.workingDay.applyNow();
        EXPECT_EQ(rig.workingDay.working(), c.working) << c.now;
    }
}

} // namespace
