/*
 * Drives the up-moving text box on a simulated clock through a rig that answers its six window
 * hooks from plain fields, records its scroll offsets and trace, and writes task files holding an
 * RTF document with an optional speed and loop count. Each test builds a rig, loads a task file
 * and advances the clock. A periodic check shows the box and a step timer moves the offset. After
 * the set number of passes the box empties, and when the lists are empty the task's end time is
 * rewritten. The tests cover step timing, padding, end trimming, pass counting and a missing
 * document.
 */
#include "display/up_move_measure.h"
#include "display/up_move_text.h"
#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "station/running_task.h"
#include "store/ini_file.h"
#include "tests/trace_recorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tov;

namespace {

// Stands in for the measuring twin: it reports a fixed box height and scroll end, and keeps the
// last padded document it was asked to measure so tests can compare it with what the text holds.
class FakeMeasure final : public UpMoveMeasure {
public:
    int boxHeight() const override { return height; }
    int scrollEnd(const RtfDocument& padded) override
    {
        measured = padded;
        return end;
    }

    int height = 100;
    int end = 100;
    RtfDocument measured;
};

// The up-moving text on simulated time from 09:00:00, with the playback window's answers
// and calls recorded. The check timer first fires 2 s after the rig is built.
struct UpMoveRig {
    UpMoveRig()
    {
        task.endText = QStringLiteral("10:00:00");
        // In order, the hooks report whether the playback window shows, record each auto-hide
        // request with its flag, count content checks, report the player area, clear the player
        // area, and report whether the lists are empty; tests steer the box only through these
        // fields.
        text.setHooks({[this] { return playbackVisible; }, [this](bool visual) { autoHides << visual; },
                       [this] { ++contentChecks; }, [this] { return playerArea; }, [this] { playerArea = false; },
                       [this] { return listsEmpty; }});
        // Every scroll step appends its offset, so tests can read both how many steps ran and
        // where each one landed.
        QObject::connect(&text, &UpMoveText::scrolled, [this](int offset) { offsets << offset; });
    }

    // A task file whose up-moving text is rtf; a speed or loop count of -1 is left out.
    QString taskFile(const QString& name, const QByteArray& rtf, int speed, int loops) const
    {
        // The document and the ini file share the name, both in the temporary folder; the ini's
        // UpMovePath points at the document by full path.
        const QString document = dir.filePath(name + QStringLiteral(".rtf"));
        QFile f(document);
        f.open(QIODevice::WriteOnly);
        f.write(rtf);
        IniFile ini;
        ini.setPath(dir.filePath(name + QStringLiteral(".ini")));
        ini.writeString(QStringLiteral("UpMoveSet"), QStringLiteral("UpMovePath"), document);
        // A key given as -1 is not written at all, which lets a later load keep the value from an
        // earlier one.
        if (speed >= 0)
            ini.writeString(QStringLiteral("UpMoveSet"), QStringLiteral("UpMoveSpeed"), QString::number(speed));
        if (loops >= 0)
            ini.writeString(QStringLiteral("UpMoveSet"), QStringLiteral("UpMoveLoopFrequency"), QString::number(loops));
        return ini.path();
    }

    qint64 elapsedMs() const { return clock.nowMs() - startMs; }

    QTemporaryDir dir;
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0))};
    // Taken right after clock is built, since members start in declaration order; elapsedMs counts
    // from this point.
    qint64 startMs = clock.nowMs();
    platform::Trace trace{clock};
    tov::testing::TraceRecorder recorder{trace};
    RunningTask task;
    FakeMeasure measure;
    // Declared last so that the clock, trace, task and measure it refers to are built before it
    // and outlive it.
    UpMoveText text{clock, trace, task, measure};

    bool playbackVisible = true;
    bool playerArea = false;
    bool listsEmpty = true;
    int contentChecks = 0;
    QList<bool> autoHides;
    QList<int> offsets;
};

const QByteArray kWelcome = "{\\rtf1 Welcome}";

TEST(UpMoveText, passesTheSetNumberOfTimesThenEmptiesAndEndsTheTimedPlay)
{
    // Speed 10 over an end of 100 px: 11 steps of 1 ms make a pass.
    for (int loops : {1, 3}) {
        UpMoveRig rig;
        rig.text.load(rig.taskFile(QStringLiteral("task"), kWelcome, 10, loops));
        rig.clock.advanceBy(2000);
        ASSERT_TRUE(rig.text.isShown()) << loops;
        EXPECT_EQ(rig.contentChecks, 1);

        // With three loops the last pass ends 33 ms after the box shows at 2000 ms, so 2032 ms
        // still shows it and 2033 ms hides it.
        rig.clock.advanceBy(11 * loops - 1);
        EXPECT_TRUE(rig.text.isShown()) << "one step before the last pass ends, loops " << loops;
        EXPECT_EQ(rig.task.endText, QStringLiteral("10:00:00"));

        rig.clock.advanceBy(1);
        EXPECT_FALSE(rig.text.isShown()) << loops;
        EXPECT_EQ(rig.text.textLength(), 0);
        EXPECT_EQ(rig.text.upMovePassCount(), 0);
        // The second content check comes with emptying the box at the end of the last pass.
        EXPECT_EQ(rig.contentChecks, 2);
        // The end time becomes the moment the last pass ended, in whole seconds: 2011 or 2033 ms
        // after 09:00:00 both read 09:00:02.
        EXPECT_EQ(rig.task.endText, QStringLiteral("09:00:02"));

        const QList<QJsonObject> traced = rig.recorder.traced(QStringLiteral("overlay"));
        ASSERT_EQ(traced.size(), 2);
        EXPECT_EQ(traced[0], (QJsonObject{{"what", "upmove"}, {"shown", true}, {"text", "Welcome"}}));
        // The hide entry carries the pass count reached, which equals the loop setting.
        EXPECT_EQ(traced[1], (QJsonObject{{"what", "upmove"}, {"shown", false}, {"pass", loops}}));
        const qsizetype offsetsSeen = rig.offsets.size();
        rig.clock.advanceBy(10000);
        EXPECT_EQ(rig.offsets.size(), offsetsSeen) << "the step timer stopped";
    }
}

TEST(UpMoveText, loopCountZeroRunsUntilTheTextIsCleared)
{
    UpMoveRig rig;
    rig.text.load(rig.taskFile(QStringLiteral("task"), kWelcome, 10, 0));
    // A minute of stepping with loops set to 0 leaves the box up and the pass count at 0.
    rig.clock.advanceBy(2000 + 60 * 1000);
    EXPECT_TRUE(rig.text.isShown());
    EXPECT_EQ(rig.text.upMovePassCount(), 0);
    // Offsets 0 to 10 run 1, 11, …, 101 through the first pass; index 10 holds 101, and the next
    // step starts again at 1.
    EXPECT_EQ(rig.offsets.mid(10, 3), (QList<int>{101, 1, 11})) << "each pass starts again from the top";

    rig.text.clear();
    rig.clock.advanceBy(2000);
    EXPECT_FALSE(rig.text.isShown()) << "the check hides a cleared box";
    const qsizetype offsetsSeen = rig.offsets.size();
    rig.clock.advanceBy(1000);
    EXPECT_EQ(rig.offsets.size(), offsetsSeen);
    EXPECT_EQ(rig.task.endText, QStringLiteral("10:00:00")) << "clearing is not a last pass";
}

TEST(UpMoveText, speedSetsBothTheStepIntervalAndTheStepSize)
{
    struct Case {
        int speed;
        int intervalMs;
        QList<int> offsets;
    } cases[] = {{10, 1, {1, 11, 21}}, {1, 10, {1, 2, 3}}, {5, 6, {1, 6, 11}}};
    for (const Case& c : cases) {
        UpMoveRig rig;
        // Before any load the interval is the initial constant.
        EXPECT_EQ(rig.text.stepIntervalMs(), UpMoveText::kInitialStepMs);
        rig.text.load(rig.taskFile(QStringLiteral("task"), kWelcome, c.speed, 1));
        rig.clock.advanceBy(2000 + 3 * c.intervalMs);
        EXPECT_EQ(rig.text.stepIntervalMs(), c.intervalMs) << c.speed;
        EXPECT_EQ(rig.offsets, c.offsets) << c.speed;
    }
}

TEST(UpMoveText, aDocumentUnderFourCharactersIsLoadedButNeverPaddedNorShown)
{
    UpMoveRig rig;
    rig.playbackVisible = false;
    // Three characters: even with the playback window hidden, no auto-hide request follows, and
    // the box never shows.
    rig.text.load(rig.taskFile(QStringLiteral("task"), "{\\rtf1 abc}", 10, 1));
    EXPECT_EQ(rig.text.document().plainText(), QStringLiteral("abc"));
    rig.clock.advanceBy(10000);
    EXPECT_FALSE(rig.text.isShown());
    EXPECT_TRUE(rig.offsets.isEmpty());
    EXPECT_TRUE(rig.autoHides.isEmpty());
    EXPECT_TRUE(rig.recorder.traced(QStringLiteral("overlay")).isEmpty());
}

TEST(UpMoveText, paddingPutsTheTextBelowTheBottomAndLetsItLeaveOverTheTop)
{
    UpMoveRig rig;
    rig.measure.height = 100; // 100 / 16 rounds to 6, plus 1
    rig.text.load(rig.taskFile(QStringLiteral("task"), "{\\rtf1\\fs40 Hello}", 2, 1));
    const QString breaks(7, QLatin1Char('\n'));
    // The text is framed by seven empty paragraphs, a paragraph holding a single blank, the text
    // with a trailing blank, and seven more empty paragraphs.
    EXPECT_EQ(rig.text.document().plainText(), breaks + QStringLiteral(" \nHello ") + breaks);
    // Paragraph 8 is the text's own: 0 to 6 are the leading breaks and 7 holds the lone blank.
    const RtfParagraph& text = rig.text.document().paragraphs[8];
    ASSERT_EQ(text.runs.size(), 2);
    // RTF's \fs gives sizes in half-points, so \fs40 keeps the text at 20 points.
    EXPECT_EQ(text.runs[0].pointSize, 20);
    EXPECT_EQ(text.runs[1].text, QStringLiteral(" "));
    EXPECT_EQ(text.runs[1].pointSize, 12) << "the blanks are 12-point";

    rig.clock.advanceBy(2000);
    // The check at 2000 ms hands the padded document to the measure before any scrolling.
    EXPECT_EQ(rig.measure.measured, rig.text.document()) << "the twin measures the same padded text";
}

TEST(UpMoveText, longTextsEndEarlierByTheMeasuredOffset)
{
    // The cases fit three rules: a measured end up to 4000 is kept, up to 10000 it is halved
    // rounding up (4001 → 2001), and beyond that it is divided by three rounding up (10001 →
    // 3334).
    const std::pair<int, int> cases[] = {{0, 0}, {4000, 4000}, {4001, 2001}, {10000, 5000}, {10001, 3334}, {30000, 10000}};
    for (const auto& [measured, end] : cases) {
        UpMoveRig rig;
        rig.measure.end = measured;
        rig.text.load(rig.taskFile(QStringLiteral("task"), kWelcome, 2, 1));
        rig.clock.advanceBy(2000);
        EXPECT_EQ(rig.text.upMoveEnd(), end) << measured;
    }
}

TEST(UpMoveText, theLastPassEndsOnlyATimedPlayWithNothingElseToShow)
{
    struct Case {
        const char* name;
        bool listsEmpty;
        const char* endBefore;
        const char* endAfter;
    } cases[] = {{"lists empty", true, "10:00:00", "09:00:02"},
                 {"the play list or the picture list holds items", false, "10:00:00", "10:00:00"},
                 {"no timed end applies", true, "", ""}};
    // The end time is rewritten only when the lists are empty and an end time is set; an empty end
    // time stays empty.
    for (const Case& c : cases) {
        UpMoveRig rig;
        rig.listsEmpty = c.listsEmpty;
        rig.task.endText = QString::fromLatin1(c.endBefore);
        rig.text.load(rig.taskFile(QStringLiteral("task"), kWelcome, 10, 1));
        // 2011 ms is the first check at 2000 plus eleven 1 ms steps at speed 10, which ends the
        // only pass.
        rig.clock.advanceBy(2011);
        EXPECT_FALSE(rig.text.isShown()) << c.name;
        EXPECT_EQ(rig.task.endText, QString::fromLatin1(c.endAfter)) << c.name;
    }
}

TEST(UpMoveText, showingTheTextBringsThePlaybackWindowAndHidesTheVideo)
{
    UpMoveRig rig;
    rig.playbackVisible = false;
    rig.playerArea = true;
    rig.text.load(rig.taskFile(QStringLiteral("task"), kWelcome, 2, 1));
    // The request is made on load, before the check shows the box at 2000 ms.
    EXPECT_EQ(rig.autoHides, QList<bool>{true}) << "a hidden playback window is asked to show";
    EXPECT_TRUE(rig.playerArea) << "until the text shows";
    rig.clock.advanceBy(2000);
    // Showing the box calls the hook that clears the player area.
    EXPECT_FALSE(rig.playerArea);
}

TEST(UpMoveText, aNewTextKeepsUnsetValuesAndCountsItsOwnPasses)
{
    UpMoveRig rig;
    rig.text.load(rig.taskFile(QStringLiteral("a"), kWelcome, 10, 3));
    // One pass of text a has ended, with two to go.
    rig.clock.advanceBy(2011);
    ASSERT_EQ(rig.text.upMovePassCount(), 1);

    // The next text leaves speed and loops as they were, and runs all three passes.
    rig.text.load(rig.taskFile(QStringLiteral("b"), "{\\rtf1 Second text}", -1, -1));
    EXPECT_EQ(rig.text.upMoveSpeed(), 10);
    EXPECT_EQ(rig.text.upMoveLoops(), 3);
    // Text b is loaded at 2011 ms and shows at the next check, at 4 s.
    rig.clock.runUntil(QDateTime(QDate(2026, 12, 14), QTime(9, 0, 4)));
    ASSERT_TRUE(rig.text.isShown());
    // 32 ms is one step short of three 11-step passes, so b's count started afresh at its load
    // rather than going on from a's one pass.
    rig.clock.advanceBy(32);
    EXPECT_TRUE(rig.text.isShown());
    rig.clock.advanceBy(1);
    EXPECT_FALSE(rig.text.isShown());
}

TEST(UpMoveText, aMissingDocumentLeavesTheBoxEmpty)
{
    UpMoveRig rig;
    IniFile ini;
    ini.setPath(rig.dir.filePath(QStringLiteral("task.ini")));
    ini.writeString(QStringLiteral("UpMoveSet"), QStringLiteral("UpMovePath"), rig.dir.filePath(QStringLiteral("gone.rtf")));
    // Loaded straight from the ini path: with the document gone, the box stays empty and no
    // content check runs.
    rig.text.setUpMoveText(ini.path());
    rig.clock.advanceBy(10000);
    EXPECT_EQ(rig.text.textLength(), 0);
    EXPECT_FALSE(rig.text.isShown());
    EXPECT_EQ(rig.contentChecks, 0);
}

} // namespace
