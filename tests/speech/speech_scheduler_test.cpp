#include "speech/known_voices.h"
#include "tests/speech/speech_day.h"

#include <QSignalSpy>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;
using Task = SpeechDay::Task;

QTime at(const QString& spokenLine) { return QTime::fromString(spokenLine.left(8), u"HH:mm:ss"_s); }
QString textOf(const QString& spokenLine) { return spokenLine.mid(9); }
QStringList textsOf(const QStringList& spokenLines)
{
    QStringList texts;
    for (const QString& line : spokenLines)
        texts << textOf(line);
    return texts;
}

// Which occurrences today's list holds after a load at a given time of day.
TEST(SpeechWaitListBuild, holdsTodaysOccurrencesFromTheLoadOn)
{
    const struct {
        const char* what;
        QTime load;
        bool workingHours; // 09:00:00 to 17:00:00
        QList<Task> tasks;
        QStringList expected;
    } cases[] = {
        {"every 60 minutes, loaded mid-morning", QTime(9, 30), false,
         {{u"甲"_s, u"08:00:00"_s, u"12:00:00"_s, u"甲的内容"_s, u"60"_s}},
         {u"10:00:00 甲 待播"_s, u"11:00:00 甲 待播"_s, u"12:00:00 甲 待播"_s}},
        {"interval 0, ahead", QTime(9, 30), false, {{u"乙"_s, u"10:00:00"_s, u"12:00:00"_s, u"乙的内容"_s}},
         {u"10:00:00 乙 待播"_s}},
        {"interval 0, passed", QTime(10, 30), false, {{u"乙"_s, u"10:00:00"_s, u"12:00:00"_s, u"乙的内容"_s}}, {}},
        {"working hours take one minute before their start, and their end", QTime(8, 0), true,
         {{u"早一分"_s, u"08:59:00"_s, {}, u"内容"_s},
          {u"早两分"_s, u"08:58:00"_s, {}, u"内容"_s},
          {u"收工"_s, u"17:00:00"_s, {}, u"内容"_s},
          {u"晚了"_s, u"17:00:01"_s, u"17:30:00"_s, u"内容"_s}},
         {u"08:59:00 早一分 待播"_s, u"17:00:00 收工 待播"_s}},
        {"off, another weekday, before or after its dates", QTime(8, 0), false,
         [] {
             Task off{u"关了"_s, u"10:00:00"_s, {}, u"内容"_s};
             off.sw = u"关"_s;
             Task tuesday{u"周二"_s, u"10:00:00"_s, {}, u"内容"_s};
             tuesday.week = u"二四"_s;
             Task ended{u"过期"_s, u"10:00:00"_s, {}, u"内容"_s};
             ended.dateEnd = u"2026-12-13"_s;
             Task later{u"未到"_s, u"10:00:00"_s, {}, u"内容"_s};
             later.dateStart = u"2026-12-15"_s;
             return QList<Task>{off, tuesday, ended, later};
         }(),
         {}},
        {"sorted by time, seconds included; one second keeps task order", QTime(9, 0), false,
         {{u"三号"_s, u"10:00:03"_s, {}, u"内容"_s},
          {u"零号"_s, u"10:00:00"_s, {}, u"内容"_s},
          {u"每刻"_s, u"09:45:00"_s, u"10:15:00"_s, u"内容"_s, u"15"_s}},
         {u"09:45:00 每刻 待播"_s, u"10:00:00 零号 待播"_s, u"10:00:00 每刻 待播"_s, u"10:00:03 三号 待播"_s,
          u"10:15:00 每刻 待播"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpeechDay day(c.load);
        for (const Task& t : c.tasks)
            day.addTask(t);
        if (c.workingHours)
            day.options.setWorkingHours(true, QTime(9, 0), QTime(17, 0));
        day.switchOn();
        EXPECT_EQ(day.rows(), c.expected);
    }
}

// A row carries its task's section, text, delay and count; timed mode keeps its occurrences
// for marking.
TEST(SpeechWaitListBuild, rowsCarryTheirTaskAndTimedModeItsTriggers)
{
    SpeechDay day(QTime(9, 0));
    day.addTask({u"甲"_s, u"09:30:00"_s, {}, u"甲的内容"_s});
    Task second{u"乙"_s, u"10:00:00"_s, u"10:30:00"_s, u"第一行\r\n第二行"_s, u"30"_s, u"2"_s, u"3"_s};
    day.addTask(second);
    day.switchOn();

    const WaitRow expected{QTime(10, 30), u"乙"_s, u"第一行\n第二行"_s, 2, WaitList::kWaiting, u"2"_s, u"3"_s};
    ASSERT_EQ(day.waitList.rows().size(), 3);
    EXPECT_EQ(day.waitList.rows()[2], expected);
    EXPECT_EQ(day.waitList.data(day.waitList.index(2, WaitList::Number)).toInt(), 3);
    EXPECT_EQ(day.scheduler.triggers(),
              (QList<SpeechScheduler::Trigger>{{1, u"甲"_s, QTime(9, 30)}, {2, u"乙"_s, QTime(10, 0)},
                                               {2, u"乙"_s, QTime(10, 30)}}));
}

TEST(SpeechWaitListBuild, theTodayCountTellsTheCountOrWhyThereIsNone)
{
    const struct {
        const char* what;
        bool mediaTicking;
        bool switchOn;
        int tasksAhead;
        QString label;
        bool enabled;
    } cases[] = {
        {"outside working time", false, true, 1, u"不在工作时段内"_s, true},
        {"nothing due", true, true, 0, u"今天没有待播任务"_s, true},
        {"speech switched off", true, false, 1, u"未开启播音功能"_s, false},
        {"two due", true, true, 2, u"（待播任务:2条）"_s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpeechDay day(QTime(9, 0));
        for (int i = 0; i < c.tasksAhead; ++i)
            day.addTask({u"任务"_s + QString::number(i), u"10:00:00"_s, {}, u"内容"_s});
        day.mediaTicking = c.mediaTicking;
        if (c.switchOn)
            day.switchOn();
        else
            day.scheduler.load();
        EXPECT_EQ(day.scheduler.todayCount(), c.label);
        EXPECT_EQ(day.waitList.isEnabled(), c.enabled);
        if (c.tasksAhead == 0 || !c.mediaTicking || !c.switchOn)
            EXPECT_TRUE(day.waitList.rows().isEmpty());
    }
}

// Past 2999 rows the list stops growing for every task and says so.
TEST(SpeechWaitListBuild, holdsAtMost2999Rows)
{
    SpeechDay day(QTime(0, 0));
    for (const QString& name : {u"甲"_s, u"乙"_s, u"丙"_s}) // 1440 occurrences each
        day.addTask({name, u"00:00:00"_s, u"23:59:00"_s, u"内容"_s, u"1"_s});
    QSignalSpy tip(&day.scheduler, &SpeechScheduler::maxRowsTipChanged);
    day.switchOn();

    ASSERT_EQ(day.waitList.rows().size(), 2999);
    EXPECT_EQ(day.scheduler.maxRowsTip(), u"不能超出3000条"_s);
    EXPECT_EQ(day.scheduler.todayCount(), u"（待播任务:2999条）"_s);
    EXPECT_EQ(day.waitList.rows().last().time, QTime(23, 59));
    EXPECT_EQ(day.waitList.rows()[2].name, u"丙"_s); // 丙 has its first occurrences
    EXPECT_EQ(tip.count(), 1);

    day.store.setSwitch(3, false);
    EXPECT_EQ(day.waitList.rows().size(), 2880);
    EXPECT_TRUE(day.scheduler.maxRowsTip().isEmpty());
}

// Timed mode: the occurrences of one minute are spoken by priority, and each waits for the
// one before it at most until a minute plus its delay after its time.
TEST(SpeechTimedMode, occurrencesOfOneMinuteAreSpokenByPriority)
{
    const struct {
        const char* what;
        int firstTextLength; // a quarter of a second per character
        QStringList texts;
        QStringList statuses;
    } cases[] = {
        {"the first ends in time", 20, {u"零"_s.repeated(20), u"三号的话"_s},
         {u"10:00:00 零号 已播"_s, u"10:00:03 三号 已播"_s}},
        {"the first runs past 10:01:03", 280, {u"零"_s.repeated(280)},
         {u"10:00:00 零号 已播"_s, u"10:00:03 三号 超时"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpeechDay day(QTime(9, 59));
        day.addTask({u"三号"_s, u"10:00:03"_s, {}, u"三号的话"_s});
        day.addTask({u"零号"_s, u"10:00:00"_s, {}, u"零"_s.repeated(c.firstTextLength)});
        day.begin();
        day.stepTo(QTime(10, 3));

        const QStringList spoken = day.spoken();
        EXPECT_EQ(textsOf(spoken), c.texts);
        ASSERT_FALSE(spoken.isEmpty());
        EXPECT_GE(at(spoken[0]), QTime(10, 0, 0));
        EXPECT_LE(at(spoken[0]), QTime(10, 0, 6));
        if (spoken.size() > 1)
            EXPECT_LT(at(spoken[1]), QTime(10, 1, 3));
        EXPECT_EQ(day.rows(), c.statuses);
        // A queued occurrence that missed its window does not keep the music lowered.
        EXPECT_EQ(day.mainPlayer.volume(), day.mainVolume.sliderValue());
    }
}

TEST(SpeechTimedMode, aSpokenRowShowsWhatFollowsIt)
{
    SpeechDay day(QTime(9, 59, 30));
    day.addTask({u"甲"_s, u"10:00:00"_s, u"10:20:00"_s, u"整点提示"_s, u"10"_s});
    day.begin();
    EXPECT_EQ(day.scheduler.todayCount(), u"（待播任务:3条）"_s);
    QSignalSpy top(&day.waitList, &WaitList::topRowRequested);

    day.stepTo(QTime(10, 0, 10));

    EXPECT_EQ(day.rows().first(), u"10:00:00 甲 已播"_s);
    EXPECT_EQ(day.scheduler.todayCount(), u"（待播任务:2条）"_s);
    EXPECT_EQ(top.count(), 1);
    // The status field is cleared by the end of the announcement; it named the row meanwhile.
    QStringList speechStatus;
    for (const SpeechDay::Event& e : day.events)
        if (e.kind == u"status"_s && e.fields.value("field").toString() == StatusLine::kSpeech)
            speechStatus << e.fields.value("text").toString();
    EXPECT_TRUE(speechStatus.contains(u"播音任务 10:00,甲"_s));
}

// A task whose text file is missing speaks nothing, not the text left in the box.
TEST(SpeechTimedMode, aTaskWithoutTextIsLoggedAndNotSpoken)
{
    SpeechDay day(QTime(9, 59, 30));
    day.fields.setText(u"上一条广播"_s);
    day.addTask({u"无内容"_s, u"10:00:00"_s, {}, QString()});
    day.begin();
    day.stepTo(QTime(10, 0, 30));

    EXPECT_TRUE(day.spoken().isEmpty());
    EXPECT_TRUE(day.log.text().contains(u"播音任务“无内容”没有可朗读的内容"_s));
}

// A voice this machine lacks, or none, is logged once and the default voice speaks, not
// whichever voice the announcement before used.
TEST(SpeechTimedMode, anUnknownOrEmptyVoiceSpeaksInTheDefaultVoiceAndIsLoggedOnce)
{
    for (const QString& speaker : {u"VW Hui"_s, QString()}) {
        SCOPED_TRACE(speaker.toStdString());
        SpeechDay day(QTime(9, 59, 30));
        SpeechDay::Task cantonese{u"粤语"_s, u"10:00:00"_s, {}, u"第一条"_s};
        cantonese.speaker = u"yue"_s;
        SpeechDay::Task unknown{u"未知"_s, u"10:01:00"_s, {}, u"第二条"_s, u"1"_s};
        unknown.end = u"10:03:00"_s;
        unknown.speaker = speaker;
        day.addTask(cantonese);
        day.addTask(unknown);
        day.begin();
        day.stepTo(QTime(10, 4, 0));

        QStringList voices; // the Cantonese voice speaks its text in traditional characters
        for (const SpeechDay::Event& e : day.events)
            if (e.kind == QLatin1String("speak"))
                voices << e.fields.value("voice").toString();
        const QString fallback = defaultVoiceDescription(day.engine.voiceDescriptions());
        ASSERT_FALSE(fallback.isEmpty());
        ASSERT_NE(fallback, u"yue"_s);
        EXPECT_EQ(voices, (QStringList{u"yue"_s, fallback, fallback, fallback}));
        EXPECT_EQ(day.log.text().count(u"播音任务“未知”的发音人"_s), 1) << day.log.text().toStdString();
    }
}

// Timer loop every 30 s: each row still ahead is spoken in turn, about 30 s after the end of
// the announcement before it; a row whose time has passed is skipped.
TEST(SpeechLoopModes, timerLoopSpeaksEveryPeriodAfterTheLastAnnouncement)
{
    SpeechDay day(QTime(9, 0));
    day.mode.setPeriod(u"30秒"_s);
    // A task whose start and end differ in the minute is spoken in the loop until its time.
    day.addTask({u"过"_s, u"09:00:20"_s, u"12:00:00"_s, u"过时"_s});
    day.addTask({u"乙"_s, u"11:00:00"_s, u"12:00:00"_s, u"乙的内容"_s});
    day.addTask({u"丙"_s, u"11:30:00"_s, u"12:00:00"_s, u"丙的内容"_s});
    day.begin(SpeechPlayMode::TimerLoop);

    QList<QTime> idleSince;
    bool wasBusy = false;
    while (day.clock.now().time() < QTime(9, 3)) {
        day.clock.advanceBy(1000);
        if (wasBusy && !day.busy())
            idleSince << day.clock.now().time();
        wasBusy = day.busy();
    }

    const QStringList spoken = day.spoken();
    ASSERT_GE(spoken.size(), 4);
    EXPECT_EQ(textsOf(spoken).first(4), (QStringList{u"乙的内容"_s, u"丙的内容"_s, u"乙的内容"_s, u"丙的内容"_s}));
    EXPECT_LE(at(spoken[0]), QTime(9, 0, 31));
    for (qsizetype i = 1; i < spoken.size() && i <= idleSince.size(); ++i) {
        const int gap = idleSince[i - 1].secsTo(at(spoken[i]));
        EXPECT_GE(gap, 29) << i;
        EXPECT_LE(gap, 31) << i;
    }
    EXPECT_EQ(day.rows().first(), u"09:00:20 过 超时"_s);
}

// Music-count loop every 2 songs: items that end while an announcement runs do not count.
TEST(SpeechLoopModes, musicCountLoopSpeaksAfterEverySecondSong)
{
    SpeechDay day(QTime(9, 0));
    day.mode.setSongs(u"2首"_s);
    day.addTask({u"甲"_s, u"11:00:00"_s, u"12:00:00"_s, u"甲"_s.repeated(60)}); // 15 s of speech
    day.begin(SpeechPlayMode::MusicCount);
    day.playMusic(5, 10); // each item 10 s, the next one a second later

    day.stepTo(QTime(9, 1, 10));

    // Items end at :10 and :21 (speech until about :40), :32 under the speech, :43 and :54.
    const QStringList spoken = day.spoken();
    ASSERT_EQ(spoken.size(), 2);
    EXPECT_GE(at(spoken[0]), QTime(9, 0, 21));
    EXPECT_LE(at(spoken[0]), QTime(9, 0, 22));
    EXPECT_GE(at(spoken[1]), QTime(9, 0, 54));
    EXPECT_LE(at(spoken[1]), QTime(9, 0, 55));
}

// With "切歌" the play list moves on to the next item once the announcement is over, once.
TEST(SpeechLoopModes, changeSongMovesThePlayListOnOnceAfterSpeech)
{
    SpeechDay day(QTime(9, 0));
    day.mode.setSongs(u"1首"_s);
    day.mode.setChangeSong(true);
    day.addTask({u"甲"_s, u"11:00:00"_s, u"12:00:00"_s, u"甲的内容"_s});
    day.begin(SpeechPlayMode::MusicCount);
    day.playMusic(4, 20);

    day.stepTo(QTime(9, 0, 40));

    // song0 ends at :20, the announcement follows and song1 is cut short by it.
    QStringList plays;
    for (const SpeechDay::Event& e : day.events)
        if (e.kind == u"play"_s)
            plays << QFileInfo(e.fields.value("url").toString()).fileName();
    ASSERT_EQ(day.spoken().size(), 1);
    EXPECT_EQ(plays, (QStringList{u"song0.mp3"_s, u"song1.mp3"_s, u"song2.mp3"_s}));
    EXPECT_EQ(day.scheduler.songsPlayed(), 0);
    EXPECT_EQ(day.mainPlayer.playState(), platform::MediaPlayer::Playing);
}

// A task of one minute in a loop mode is spoken at its time, not in the loop.
TEST(SpeechLoopModes, aOneMinuteTaskIsSpokenAtItsTime)
{
    SpeechDay day(QTime(9, 0, 30));
    day.addTask({u"定"_s, u"09:01:00"_s, {}, u"定时广播"_s});
    day.begin(SpeechPlayMode::MusicCount);
    EXPECT_EQ(day.rows(), QStringList{u"09:01:00 定 定时"_s});

    day.stepTo(QTime(9, 1, 30));

    ASSERT_EQ(day.spoken().size(), 1);
    EXPECT_GE(at(day.spoken()[0]), QTime(9, 1, 0));
    EXPECT_LE(at(day.spoken()[0]), QTime(9, 1, 13));
    EXPECT_EQ(day.rows(), QStringList{u"09:01:00 定 已播"_s});
}

// Every 40th second the next row is announced in the status line, in the words of the mode.
TEST(SpeechLoopModes, theStatusScanAnnouncesTheNextRow)
{
    const struct {
        SpeechPlayMode::Mode mode;
        QString header;
        QString status;
    } cases[] = {
        {SpeechPlayMode::Timed, u"开始时间"_s, u"稍后播音,10:00,甲"_s},
        {SpeechPlayMode::MusicCount, u"结束时间"_s, u"稍后播音,剩2首,甲"_s},
        {SpeechPlayMode::TimerLoop, u"结束时间"_s, u"稍后播音,剩4分,甲"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        SpeechDay day(QTime(9, 0));
        day.mode.setSongs(u"2首"_s);
        day.mode.setPeriod(u"5分"_s);
        day.addTask({u"甲"_s, u"10:00:00"_s, u"11:00:00"_s, u"内容"_s});
        day.begin(c.mode);
        day.stepTo(QTime(9, 0, 39));
        EXPECT_EQ(day.waitList.timeHeader(), WaitList::kTimeHeader);

        day.stepTo(QTime(9, 0, 40));
        EXPECT_EQ(day.waitList.headerData(WaitList::Time, Qt::Horizontal).toString(), c.header);
        EXPECT_EQ(day.status.text(StatusLine::kSpeech), c.status);
    }
}

// ---------------------------------------------------------------- loads and switching

TEST(SpeechSchedulerLoads, theListIsRebuiltForTheNewDayJustAfterMidnight)
{
    SpeechDay day(QTime(23, 58, 55));
    Task monday{u"周一"_s, u"23:59:30"_s, {}, u"晚安"_s};
    monday.week = u"一"_s;
    Task tuesday{u"周二"_s, u"09:00:00"_s, {}, u"早安"_s};
    tuesday.week = u"二"_s;
    day.addTask(monday);
    day.addTask(tuesday);
    day.begin();
    const QDateTime midnight(SpeechDay::kMonday.addDays(1), QTime(0, 0));

    day.clock.runUntil(midnight.addSecs(4));
    EXPECT_EQ(day.rows(), QStringList{u"23:59:30 周一 已播"_s});
    day.clock.runUntil(midnight.addSecs(5));
    EXPECT_EQ(day.rows(), QStringList{u"09:00:00 周二 待播"_s});
}

// The first load waits for the main window's start delay.
TEST(SpeechSchedulerLoads, theFirstLoadWaitsForTheStartDelay)
{
    SpeechDay day(QTime(9, 0));
    day.addTask({u"甲"_s, u"10:00:00"_s, {}, u"内容"_s});
    day.options.setOn(SpeechScheduler::kSwitchKey, true);
    QSignalSpy loads(&day.store, &SpeechTaskStore::loaded);
    day.startDelayRunning = true;
    day.scheduler.windowLoaded();

    day.clock.advanceBy(20000);
    EXPECT_EQ(loads.count(), 0);
    day.startDelayRunning = false;
    day.clock.advanceBy(5000);
    EXPECT_EQ(loads.count(), 1);
    day.clock.advanceBy(60000);
    EXPECT_EQ(loads.count(), 1);
}

TEST(SpeechSchedulerLoads, theSwitchAndTheWorkingHoursStartAndStopTheList)
{
    SpeechDay day(QTime(9, 0));
    day.addTask({u"甲"_s, u"10:00:00"_s, {}, u"内容"_s});
    day.status.set(StatusLine::kSpeech, u"稍后播音,10:00,甲"_s);

    day.switchOn();
    EXPECT_TRUE(day.windows.isVisible(SpeechScheduler::kWindow));
    EXPECT_TRUE(day.scheduler.checkRunning());
    EXPECT_EQ(day.rows().size(), 1);

    day.options.setOn(SpeechScheduler::kSwitchKey, false);
    EXPECT_FALSE(day.windows.isVisible(SpeechScheduler::kWindow));
    EXPECT_FALSE(day.scheduler.checkRunning());
    EXPECT_TRUE(day.status.text(StatusLine::kSpeech).isEmpty());
    EXPECT_EQ(day.scheduler.todayCount(), u"未开启播音功能"_s);

    day.options.setOn(SpeechScheduler::kSwitchKey, true);
    day.scheduler.switchSpeechOff();
    EXPECT_TRUE(day.rows().isEmpty());
    EXPECT_EQ(day.waitList.rowCount(), 1); // the blank placeholder
    EXPECT_EQ(day.scheduler.todayCount(), u"不在工作时段内"_s);
    EXPECT_FALSE(day.scheduler.checkRunning());

    // The first call after start-up only hides the window; later ones load again.
    day.scheduler.startSpeechTasks(true);
    EXPECT_FALSE(day.windows.isVisible(SpeechScheduler::kWindow));
    EXPECT_TRUE(day.rows().isEmpty());
    day.scheduler.startSpeechTasks(false);
    EXPECT_TRUE(day.scheduler.checkRunning());
    EXPECT_EQ(day.rows(), QStringList{u"10:00:00 甲 待播"_s});
}

} // namespace
} // namespace tov::test
