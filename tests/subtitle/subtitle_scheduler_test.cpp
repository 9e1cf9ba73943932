/*
 * Tests the subtitle scheduler on simulated time: timed rows show from their start minute to their
 * end minute only on days they are valid, list-loop mode cycles rows with or without a change
 * time, page and move modes step the line, the master switch hides and restores it, and NoLogoTime
 * hides the logo and clock while the line shows. Most tests write the two files, start the
 * station, advance the SimClock and read line() and the traced subtitle events. The last test
 * builds the store and scheduler by hand on a clock whose timers fire late, to check that a
 * drifting check never skips a minute.
 */
#include "tests/subtitle/subtitle_station.h"

#include "platform/recording_system_services.h"
#include "station/auto_start.h"
#include "station/main_options.h"
#include "station/message_log.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

class SubtitleSchedulerTest : public SubtitleStation {
protected:
    // Joins the wanted time to the simulated clock's current date, so tests name times only.
    QDateTime at(const QTime& time) const { return QDateTime(sim.clock.now().date(), time); }
    // The line's visibility half a second into each second from first to last.
    QList<bool> visibleEachSecond(const QTime& first, const QTime& last)
    {
        QList<bool> out;
        for (QTime t = first; t <= last; t = t.addSecs(1)) {
            // Sampling mid-second reads the state after that second's check rather than at its
            // exact boundary.
            sim.clock.runUntil(at(t).addMSecs(500));
            out << line().visible;
        }
        return out;
    }
    // Width of the display's overlay rectangle, which the line crosses in move modes.
    int overlayWidth() { return sim.station->displayParts().geometry.rect().width(); }
};

// 08:10 to 08:30: shown in the first seconds of 08:10, hidden in the first seconds of 08:30.
TEST_F(SubtitleSchedulerTest, aTimedSubtitleShowsFromItsStartMinuteToItsEndMinute)
{
    putRows({{u"定时字幕"_s, u"08:10:00"_s, u"08:30:00"_s}});
    Settings settings;
    // Manner 0 is timed mode; the store test shows Timed settings written as Manner 0.
    settings.manner = 0;
    put(kControl, controlText(settings));
    start();

    // Six samples from 08:09:57 to 08:10:02: hidden for three seconds, shown from 08:10:00 on.
    EXPECT_EQ(visibleEachSecond(QTime(8, 9, 57), QTime(8, 10, 2)),
              (QList<bool>{false, false, false, true, true, true}));
    EXPECT_TRUE(parts().scheduler.timedRunning());
    EXPECT_EQ(line().text, u"定时字幕"_s);
    // The end minute is exclusive: visible at 08:29:59, hidden from 08:30:00.
    EXPECT_EQ(visibleEachSecond(QTime(8, 29, 58), QTime(8, 30, 1)), (QList<bool>{true, true, false, false}));
    EXPECT_TRUE(line().text.isEmpty());

    const auto events = sim.eventsOf(u"subtitle"_s);
    ASSERT_EQ(events.size(), 2) << "one show, one hide; the passes in between are not traced";
    // Each event is stamped kCheckLagMs after the whole minute, the moment the check runs.
    EXPECT_EQ(events[0].t, at(QTime(8, 10, 0, SubtitleScheduler::kCheckLagMs)));
    EXPECT_EQ(events[0].fields.value(u"action"_s).toString(), u"show"_s);
    EXPECT_EQ(events[0].fields.value(u"text"_s).toString(), u"定时字幕"_s);
    EXPECT_EQ(events[1].t, at(QTime(8, 30, 0, SubtitleScheduler::kCheckLagMs)));
    EXPECT_EQ(events[1].fields.value(u"action"_s).toString(), u"hide"_s);
}

// Monday 2026-12-14: rows that may not show today never start.
TEST_F(SubtitleSchedulerTest, aTimedSubtitleNotValidTodayNeverShows)
{
    const struct {
        const char* what;
        Row row;
        bool shows;
    } cases[] = {
        {"valid", {u"甲"_s}, true},
        {"ended yesterday", {u"甲"_s, u"08:10:00"_s, u"08:30:00"_s, u"2026-01-01"_s, u"2026-12-13"_s}, false},
        {"ends today", {u"甲"_s, u"08:10:00"_s, u"08:30:00"_s, u"2026-01-01"_s, u"2026-12-14"_s}, true},
        {"starts tomorrow", {u"甲"_s, u"08:10:00"_s, u"08:30:00"_s, u"2026-12-15"_s}, false},
        {"not on Monday", {u"甲"_s, u"08:10:00"_s, u"08:30:00"_s, u"2026-01-01"_s, u"2099-12-31"_s, u"二三四五六日"_s},
         false},
        {"only Monday", {u"甲"_s, u"08:10:00"_s, u"08:30:00"_s, u"2026-01-01"_s, u"2099-12-31"_s, u"一"_s}, true},
        {"switched off",
         {u"甲"_s, u"08:10:00"_s, u"08:30:00"_s, u"2026-01-01"_s, u"2099-12-31"_s, u"一二三四五六日"_s, u"关"_s},
         false},
        {"unreadable dates", {u"甲"_s, u"08:10:00"_s, u"08:30:00"_s, u"某天"_s, u"?"_s}, true},
        {"hour without its zero", {u"甲"_s, u"8:10:00"_s, u"8:30:00"_s}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Destroying the station lets each case load its own table afresh; clearing events keeps
        // subtitleEvents() to this case.
        sim.station.reset();
        sim.events.clear();
        // Each case starts two minutes after the last one ended, on the same Monday.
        const QTime begins = QTime(sim.clock.now().time().hour(), sim.clock.now().time().minute()).addSecs(120);
        Row row = c.row;
        // A start shorter than eight characters marks the case without the hour's leading zero, so
        // at 08:18 it is written as 8:18:00; the end is always written with two hour digits.
        const bool shortHour = row.start.size() < 8;
        row.start = begins.toString(shortHour ? u"H:mm:ss"_s : u"HH:mm:ss"_s);
        row.end = begins.addSecs(600).toString(u"HH:mm:ss"_s);
        putRows({row});
        Settings settings;
        settings.manner = 0;
        put(kControl, controlText(settings));
        start();
        runUntil(begins.addSecs(30));
        // Unreadable dates do not stop a row, and an end date equal to today still counts as
        // valid.
        EXPECT_EQ(line().visible, c.shows);
        EXPECT_EQ(subtitleEvents(), c.shows ? QStringList{u"show 甲"_s} : QStringList{});
    }
}

TEST_F(SubtitleSchedulerTest, theMasterSwitchOffHidesAtOnceAndOnOpensTheWindow)
{
    // Default settings use manner 1, the list loop, so both rows are untimed.
    putRows({{u"循环一"_s}, {u"循环二"_s}});
    put(kControl, controlText({}));
    start();
    runUntil(QTime(8, 0, 7));
    ASSERT_TRUE(line().visible);
    const QDateTime off = sim.clock.now();

    // Turning the switch off hides the line in the same call, with no clock advance; the hide
    // event carries the off instant and the text that was showing.
    sim.station->options().setOn(SubtitleStore::kSwitchKey, false);
    EXPECT_FALSE(line().visible);
    EXPECT_TRUE(line().text.isEmpty());
    ASSERT_FALSE(sim.eventsOf(u"subtitle"_s).isEmpty());
    EXPECT_EQ(sim.eventsOf(u"subtitle"_s).last().t, off);
    EXPECT_EQ(subtitleEvents().last(), u"hide 循环一"_s);
    runUntil(QTime(8, 5));
    EXPECT_FALSE(line().visible) << "nothing comes back while the switch is off";

    sim.station->options().setOn(SubtitleStore::kSwitchKey, true);
    // Switching on again shows the first row at once and opens the subtitle window, without
    // waiting for a pass.
    EXPECT_TRUE(line().visible);
    EXPECT_EQ(line().text, u"循环一"_s);
    EXPECT_TRUE(sim.station->windows().isVisible(SubtitleParts::kWindow));
    const int shownAt = line().left;
    sim.clock.advanceBy(1000);
    EXPECT_LT(line().left, shownAt) << "the steps that stood while it was hidden go on";
}

// titleChangeTime 0: each subtitle passes once, then the next (row 1 twice at the start).
TEST_F(SubtitleSchedulerTest, listLoopWithoutChangeTimePassesEachOnce)
{
    putRows({{u"一号"_s}, {u"二号"_s}, {u"三号"_s}});
    put(kControl, controlText({}));
    start();
    const int width = overlayWidth();
    // One pass: across the overlay and its own width at 5 px per 50 ms, then up to a second.
    const int passMs = (width + line().width) / 5 * 50 + 1000;
    // Seven passes cover five shows even with row 1 passing twice at the start.
    sim.clock.advanceBy(passMs * 7);

    const QStringList shown = subtitleEvents();
    ASSERT_GE(shown.size(), 5);
    EXPECT_EQ(shown.mid(0, 5), (QStringList{u"show 一号"_s, u"show 二号"_s, u"show 三号"_s, u"show 一号"_s,
                                            u"show 二号"_s}));
    const auto events = sim.eventsOf(u"subtitle"_s);
    // Row 1 passes twice before row 2.
    EXPECT_GT(events[1].t.toMSecsSinceEpoch() - events[0].t.toMSecsSinceEpoch(), passMs * 3 / 2);
}

// titleChangeTime 3: a subtitle repeats for three minutes (row 1, shown once untested at the
// restart, six), then the next; with 4 the changes come every four minutes.
TEST_F(SubtitleSchedulerTest, listLoopWithChangeTimeRepeatsForThoseMinutes)
{
    putRows({{u"一号"_s}, {u"二号"_s}, {u"三号"_s}});
    Settings settings;
    settings.changeTime = 3;
    put(kControl, controlText(settings));
    start();
    const QDateTime restart = sim.clock.now();
    sim.clock.runUntil(restart.addSecs(16 * 60));

    const auto events = sim.eventsOf(u"subtitle"_s);
    QStringList texts;
    QList<qint64> minutes;
    for (const auto& e : events) {
        texts << e.fields.value(u"text"_s).toString();
        // Whole minutes since the restart, by integer division of seconds; one show per row
        // change, so five events in sixteen minutes.
        minutes << restart.secsTo(e.t) / 60;
    }
    EXPECT_EQ(texts, (QStringList{u"一号"_s, u"二号"_s, u"三号"_s, u"一号"_s, u"二号"_s}));
    EXPECT_EQ(minutes, (QList<qint64>{0, 6, 9, 12, 15}));
}

// Rows 2 and 3 are not valid today: row 2 is skipped, row 3 is shown untested.
TEST_F(SubtitleSchedulerTest, twoInvalidRowsInARowShowTheSecond)
{
    // Empty times and a date range already over on the simulated day make this row invalid today.
    const Row ended{u"过期二"_s, u""_s, u""_s, u"2026-01-01"_s, u"2026-01-31"_s};
    Row ended3 = ended;
    ended3.content = u"过期三"_s;
    putRows({{u"一号"_s}, ended, ended3, {u"四号"_s}});
    put(kControl, controlText({}));
    start();
    // The pass length is computed as in the list-loop test above, with 200 px for the line's
    // width.
    const int passMs = (overlayWidth() + 200) / 5 * 50 + 1000;
    sim.clock.advanceBy(passMs * 7);

    EXPECT_EQ(subtitleEvents().mid(0, 5),
              (QStringList{u"show 一号"_s, u"show 过期三"_s, u"show 四号"_s, u"show 一号"_s, u"show 过期三"_s}));
}

// 翻页 with JUMP 5000: the line stands 5 s per page and jumps the overlay's width minus its
// height; the first page stands indented by the line's height.
TEST_F(SubtitleSchedulerTest, pageModeStandsFiveSecondsPerPage)
{
    putRows({{QString(40, u'页')}});
    Settings settings;
    settings.move = u"翻页"_s;
    settings.jump = 5000;
    put(kControl, controlText(settings));
    start();
    const int width = overlayWidth();
    const int page = width - line().height;
    // Forty characters are needed so the line is wider than two pages and a third jump can be
    // seen.
    ASSERT_GT(line().width, 2 * page) << "the text must need three pages";

    QList<int> lefts;
    for (int second = 0; second < 15; ++second) {
        sim.clock.advanceBy(1000);
        lefts << line().left;
    }
    // Samples at 1 s to 15 s: the first jump lands between 4 s and 5 s, each later one 5 s after
    // the last, so the pages hold for four, five and five samples.
    const QList<int> expected{width, width, width, width, width - page, width - page, width - page, width - page,
                              width - page, width - 2 * page, width - 2 * page, width - 2 * page, width - 2 * page,
                              width - 2 * page, width - 3 * page};
    EXPECT_EQ(lefts, expected);
}

TEST_F(SubtitleSchedulerTest, moveModeStepsItsPixelsEveryJump)
{
    putRows({{u"移动"_s}});
    Settings settings;
    settings.move = u"3"_s;
    settings.jump = 20;
    put(kControl, controlText(settings));
    start();
    const int first = line().left;
    sim.clock.advanceBy(200);
    // A 20 ms step over 200 ms gives ten steps of 3 px, 30 px to the left.
    EXPECT_EQ(line().left, first - 30);
}

TEST_F(SubtitleSchedulerTest, overLongContentShowsTheRangeMessage)
{
    // Both the timed and the list-loop manner must show the range message for over-long content.
    for (const int manner : {0, 1}) {
        SCOPED_TRACE(manner);
        sim.station.reset();
        sim.events.clear();
        // The start is the next whole minute, reached within 60 s, so advancing 61 s always passes
        // it; 128 characters are 256 bytes, past the limit.
        putRows({{QString(128, u'长'), sim.clock.now().addSecs(60).toString(u"HH:mm:00"_s), u"23:59:00"_s}});
        Settings settings;
        settings.manner = manner;
        put(kControl, controlText(settings));
        start();
        sim.clock.advanceBy(61000);
        EXPECT_EQ(line().text, u"字幕长度超出范围!"_s);
    }
}

// NoLogoTime: the logo and the clock give way while the line shows and come back after.
TEST_F(SubtitleSchedulerTest, noLogoTimeHidesLogoAndClockWhileTheLineShows)
{
    putRows({{u"甲"_s, u"08:10:00"_s, u"08:12:00"_s}});
    Settings settings;
    settings.manner = 0;
    settings.noLogoTime = 1;
    put(kControl, controlText(settings));
    // The logo and clock checkboxes in the control file turn both on, so there is something for
    // NoLogoTime to hide.
    sim.writeIni(kControl, u"复选控制"_s, u"台标LOGO"_s, u"1"_s);
    sim.writeIni(kControl, u"复选控制"_s, u"时间显示"_s, u"1"_s);
    start();
    OverlayState& overlay = sim.station->displayParts().overlay;
    runUntil(QTime(8, 9, 59));
    EXPECT_TRUE(overlay.logoShown());
    EXPECT_TRUE(overlay.clockShown());
    runUntil(QTime(8, 10, 1));
    EXPECT_FALSE(overlay.logoShown());
    EXPECT_FALSE(overlay.clockShown());
    // 08:12:01 is just past the row's end minute, when the line hides and both come back.
    runUntil(QTime(8, 12, 1));
    EXPECT_TRUE(overlay.logoShown());
    EXPECT_TRUE(overlay.clockShown());
}

// A clock whose timers all fire late, by a varying amount of up to 2.3 s, as a loaded
// machine's do; a repeating timer re-arms from its late firing and so drifts.
class LateClock final : public platform::Clock {
public:
    // Forwards time to the SimClock but wraps every timer it creates in a LateTimer that shares
    // one lateness counter.
    explicit LateClock(platform::SimClock& inner) : inner_(inner) {}
    QDateTime now() const override { return inner_.now(); }
    platform::Timer* createTimer(const QString& name, int intervalMs, QObject* parent,
                                 platform::Timer::Kind kind) override
    {
        // The interval is set after construction because LateTimer's constructor takes none.
        auto* t = new LateTimer(name, kind, parent, inner_, lateness_);
        t->setInterval(intervalMs);
        return t;
    }

private:
    // Runs each outer timer as a single-shot inner SimClock timer and re-arms it by hand on every
    // firing, adding a fresh lateness each time; so a repeating timer's next firing counts from
    // its late one and the lateness adds up.
    class LateTimer final : public platform::Timer {
    public:
        LateTimer(const QString& name, Kind kind, QObject* parent, platform::SimClock& clock, int& lateness)
            : Timer(name, kind, parent), inner_(clock.createTimer(name, 0, this, kind)), lateness_(lateness)
        {
            // Re-arming before emitting timeout lets a handler that calls stop() cancel the next
            // firing; re-arming after the emit would undo that stop.
            connect(inner_, &Timer::timeout, this, [this] {
                if (!isSingleShot())
                    inner_->start(interval() + nextLateness());
                emit timeout();
            });
        }
        void start() override
        {
            // Single-shot always, so the SimClock never repeats on its own schedule and every
            // firing gets its own lateness.
            inner_->setSingleShot(true);
            inner_->start(interval() + nextLateness());
        }
        void stop() override { inner_->stop(); }
        bool isActive() const override { return inner_->isActive(); }

    private:
        // Steps the shared counter by 797 modulo 2300 and returns 300 to 2299 ms: from 0 the
        // counter goes 797, 1594, 91, 888, giving 1097, 1894, 391 and 1188 ms.
        int nextLateness()
        {
            lateness_ = (lateness_ + 797) % 2300;
            return 300 + lateness_ % 2000;
        }
        platform::Timer* inner_;
        // A reference to the LateClock's counter, so every timer's firing advances the one
        // sequence.
        int& lateness_;
    };

    platform::SimClock& inner_;
    int lateness_ = 0;
};

// Six hours with a subtitle starting every minute, on timers that fire late: each one shows
// in the first ten seconds of its own minute. A check that drifted past those seconds would
// skip that minute's subtitle for the day.
TEST(SubtitleTimedCheck, lateTimersNeverSkipAMinute)
{
    QTemporaryDir dir;
    // The 345 ms offset keeps timer firings off whole-second boundaries from the first tick.
    const QDateTime begin(QDate(2026, 12, 14), QTime(6, 0, 0, 345));
    platform::SimClock sim(begin);
    LateClock clock(sim);
    platform::Trace trace(clock);
    platform::ScriptedDialogs dialogs;
    platform::RecordingSystemServices system;
    MessageLog log(dir.filePath(u"log.txt"_s), clock, trace);
    AutoStart autoStart(system, dialogs, log);
    const QString control = dir.filePath(u"【CONTROL】.ini"_s);
    MainOptions options(control, dir.filePath(u"t.ini"_s), trace, dialogs, log, autoStart);
    IniFile ini;
    ini.setPath(control);
    // Turns on the subtitle master switch and sets Manner 0, the timed mode, in the control file.
    ini.writeString(u"复选控制"_s, u"滚动文字"_s, u"1"_s);
    ini.writeString(u"ZM_SET"_s, u"Manner"_s, u"0"_s);
    IniTable table;
    constexpr int kMinutes = 6 * 60;
    // 360 sections, Scroll1 to Scroll360, section m starting at 06:00 plus m minutes with seconds
    // zeroed and ending one minute later.
    for (int m = 1; m <= kMinutes; ++m) {
        IniTable::Section& s = table.addSection(u"Scroll"_s + QString::number(m));
        const QTime startTime = begin.time().addSecs(60 * m);
        s.entries = {{u"content"_s, u"第%1分"_s.arg(m)},
                     {u"startTime"_s, startTime.toString(u"HH:mm:00"_s)},
                     {u"endTime"_s, startTime.addSecs(60).toString(u"HH:mm:00"_s)}};
    }
    IniFile scroll;
    scroll.setPath(dir.filePath(u"【SCROLL】.ini"_s));
    ASSERT_TRUE(scroll.writeTable(table));
    options.load();
    SubtitleStore store(clock, dialogs, options, scroll.path(), control);
    EstimatedSubtitleMeasure measure;
    // The last argument returns 800 on every call.
    SubtitleScheduler scheduler(clock, trace, store, measure, [] { return 800; });
    QList<QPair<QDateTime, QString>> shown;
    // Keeps only show events, with their time and text, for the checks below.
    QObject::connect(&trace, &platform::Trace::recorded,
                     [&](const QDateTime& t, const QString& kind, const QJsonObject& fields) {
                         if (kind == u"subtitle"_s && fields.value(u"action"_s).toString() == u"show"_s)
                             shown.append({t, fields.value(u"text"_s).toString()});
                     });
    // The table is loaded before the scheduler starts, and restartDisplay() then begins the
    // display from that table.
    store.load();
    scheduler.start();
    scheduler.restartDisplay();
    // Runs 30 s past the last subtitle's start so its show has time to happen.
    sim.runUntil(begin.addSecs(60 * kMinutes + 30));

    // Exactly one show per minute: none skipped and none shown twice.
    ASSERT_EQ(shown.size(), kMinutes);
    for (int m = 1; m <= kMinutes; ++m) {
        const auto& [t, text] = shown[m - 1];
        EXPECT_EQ(text, u"第%1分"_s.arg(m));
        EXPECT_EQ(t.time().minute(), begin.time().addSecs(60 * m).minute()) << m;
        EXPECT_LT(t.time().second(), 10) << m;
    }
}

} // namespace
} // namespace tov::test
