/*
 * Tests PlayQueue and the PlayQueueCommands wrapped around it, on a simulated clock and player.
 * Covered are play modes and skipping, random picks, list moves, path checks that log errors,
 * audio and name helpers, traces, and the add, delete and clear dialogs. Also covered are play,
 * pause and stop, the timed-end question on double-click, and seeking. Commands reach the queue,
 * player, task and display, and get answers through lambdas over ScriptedDialogs. Queued dialog
 * answers and files are used in order, so each test queues them before the command that asks.
 */
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/sim_player.h"
#include "platform/trace.h"
#include "station/message_log.h"
#include "station/play_queue.h"
#include "station/play_queue_commands.h"
#include "station/running_task.h"
#include "station/seams.h"
#include "tests/trace_recorder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tov;

namespace {

// Records what the queue asks of the playback window.
class RecordingDisplay final : public DisplaySeam {
public:
    // Only insertion calls are recorded; the other overrides do nothing, and the window always
    // reports itself visible.
    QStringList calls;

    void showPlaybackWindow() override {}
    void hidePlaybackWindows() override {}
    bool playbackWindowVisible() const override { return true; }
    // A true keepSettings is formatted as 1, which is what the double-click test expects in
    // clear(1).
    void clearInsertion(bool keepSettings) override { calls << QStringLiteral("clear(%1)").arg(keepSettings); }
    void setInsertion(int minutes, const QString& path) override
    {
        calls << QStringLiteral("set(%1,%2)").arg(minutes).arg(path);
    }
    void restoreDefaultView() override {}
    void lockView() override {}
    void setUpMoveText(const QString&) override {}
    void autoHideForNonVisual() override {}
    void setPlayerAreaVisible(bool) override {}
};

class PlayQueueTest : public ::testing::Test {
protected:
    // A media file of the given length in seconds.
    QString media(const QString& name, double seconds = 60)
    {
        // An empty file makes the path exist for the path check, and its length in lengths is what
        // the player reports.
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        lengths[path] = seconds;
        return path;
    }
    QStringList mediaList(int n)
    {
        // Names run 1.mp3 to n.mp3, each 60 s long.
        QStringList paths;
        for (int i = 1; i <= n; ++i)
            paths << media(QString::number(i) + QStringLiteral(".mp3"));
        return paths;
    }
    QList<QJsonObject> traced(const QString& kind) const { return recorder.traced(kind); }
    void playing(const QString& path)
    {
        // The queue is cleared first, so the played item is always at index 0. The zero advance
        // lets the player reach Playing before the assert.
        queue.clear();
        queue.addItems({path});
        queue.select(0);
        queue.playSelected();
        clock.advanceBy(0);
        ASSERT_EQ(player.playState(), platform::MediaPlayer::Playing);
    }

    QTemporaryDir dir;
    QHash<QString, double> lengths;
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0))};
    platform::Trace trace{clock};
    tov::testing::TraceRecorder recorder{trace};
    // The log file lives in the temporary directory, so path errors written by the queue never
    // outlive the test.
    MessageLog log{dir.filePath(QStringLiteral("【PLAYLOG】.txt")), clock, trace};
    platform::SimPlayer player{clock, [this](const QString& path) { return lengths.value(path); },
                               QStringLiteral("wmpPlay"), nullptr};
    // Tests read and set endText to stand for a timed end of play.
    RunningTask task;
    RecordingDisplay display;
    platform::ScriptedDialogs dialogs;
    QStringList chooserTitles;
    QStringList chooserFilters;
    PlayQueue queue{{player, QStringLiteral("wmpPlay"), clock, trace, log, task}};
    // chooseFiles records each title and filter before asking the scripted dialogs, so the add
    // test can check the filter string.
    PlayQueueCommands commands{{.queue = queue,
                                .player = player,
                                .task = task,
                                .display = display,
                                .answers = {.ask = [this](const QString& title,
                                                          const QString& text) { return dialogs.ask(title, text); },
                                            .chooseFiles = [this](const QString& title, const QString& filter) {
                                                chooserTitles << title;
                                                chooserFilters << filter;
                                                return dialogs.openFiles(title, filter, QString());
                                            }}}};
};

TEST_F(PlayQueueTest, modeButtonCyclesFromLoopThroughRandomAndSequential)
{
    // The mode starts as Loop, and three presses return to it.
    EXPECT_EQ(queue.modeName(), QStringLiteral("循环"));
    QStringList shown;
    for (int press = 0; press < 3; ++press) {
        queue.cyclePlayMode();
        shown << queue.modeName();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("随机"), QStringLiteral("顺序"), QStringLiteral("循环")}));
}

TEST_F(PlayQueueTest, setModeByNameSelectsOnlyAKnownName)
{
    const struct {
        const char* name;
        int mode;
    } cases[] = {{"顺序", PlayQueue::Sequential}, {"随机", PlayQueue::Random}, {"循环", PlayQueue::Loop},
                 {"", PlayQueue::Loop}, {"随机播放", PlayQueue::Loop}};
    for (const auto& c : cases) {
        // Resetting to Loop before each name shows an empty or unknown name as leaving the mode
        // unchanged.
        queue.setModeByName(QStringLiteral("循环"));
        queue.setModeByName(QString::fromUtf8(c.name));
        EXPECT_EQ(queue.mode(), c.mode) << c.name;
    }
}

TEST_F(PlayQueueTest, previousAndNextWrapAroundInSequentialAndLoopMode)
{
    const QStringList items = mediaList(3);
    const struct {
        int from;
        bool back;
        int to;
    } moves[] = {{0, true, 2}, {2, false, 0}, {1, true, 0}, {1, false, 2}, {2, true, 1}, {-1, true, 2}, {-1, false, 0}};
    for (const char* mode : {"顺序", "循环"}) {
        queue.setModeByName(QString::fromUtf8(mode));
        for (const auto& m : moves) {
            queue.clear();
            queue.addItems(items);
            queue.select(m.from);
            queue.skip(m.back);
            EXPECT_EQ(queue.current(), m.to) << mode << " from " << m.from << (m.back ? " back" : " next");
            EXPECT_EQ(player.URL(), items[m.to]) << mode << " from " << m.from;
        }
    }
}

TEST_F(PlayQueueTest, randomModePicksTheItemTheRandomSourcePointsAt)
{
    const QStringList items = mediaList(4);
    queue.setModeByName(QStringLiteral("随机"));
    const struct {
        double random;
        int index;
    } cases[] = {{0.0, 0}, {0.24, 0}, {0.25, 1}, {0.6, 2}, {0.999, 3}};
    for (const auto& c : cases) {
        for (bool back : {true, false}) {
            queue.clear();
            queue.addItems(items);
            queue.select(1);
            queue.setRandomSource([r = c.random] { return r; });
            queue.skip(back);
            EXPECT_EQ(player.URL(), items[c.index]) << c.random;
        }
    }
}

// Random mode does not choose a first item on its own, so nothing is loaded into the player.
TEST_F(PlayQueueTest, randomModeWithoutASelectionPlaysNothing)
{
    queue.addItems(mediaList(3));
    queue.setModeByName(QStringLiteral("随机"));
    queue.startPlaying();
    EXPECT_EQ(queue.current(), -1);
    EXPECT_TRUE(player.URL().isEmpty());
}

TEST_F(PlayQueueTest, listMovesKeepTheMovedItemSelected)
{
    using Command = void (PlayQueueCommands::*)();
    const struct {
        const char* name;
        Command command;
        int selected;
        const char* order;
        int selectedAfter;
    } cases[] = {
        {"置顶", &PlayQueueCommands::toTopCommand, 2, "31245", 0},
        {"置顶 first", &PlayQueueCommands::toTopCommand, 0, "12345", 0},
        {"置顶 none", &PlayQueueCommands::toTopCommand, -1, "12345", -1},
        {"上移", &PlayQueueCommands::moveUpCommand, 2, "13245", 1},
        {"上移 top", &PlayQueueCommands::moveUpCommand, 0, "12345", 0},
        {"下移", &PlayQueueCommands::moveDownCommand, 2, "12435", 3},
        {"下移 bottom", &PlayQueueCommands::moveDownCommand, 4, "12345", 4},
        {"下移 none", &PlayQueueCommands::moveDownCommand, -1, "12345", -1},
    };
    for (const auto& c : cases) {
        queue.clear();
        queue.addItems({"1", "2", "3", "4", "5"});
        queue.select(c.selected);
        (commands.*c.command)();
        EXPECT_EQ(queue.items().join(QString()), QLatin1String(c.order)) << c.name;
        EXPECT_EQ(queue.current(), c.selectedAfter) << c.name;
    }
}

TEST_F(PlayQueueTest, pathCheckKeepsFilesFoldersAndStreamsAndReportsTheRest)
{
    const QString song = media(QStringLiteral("a.mp3"));
    const QString folder = dir.filePath(QStringLiteral("视频"));
    QDir().mkpath(folder);
    const QString missing1 = dir.filePath(QStringLiteral("无.mp3"));
    const QString missing2 = dir.filePath(QStringLiteral("b.mp4"));
    // Streams are recognized by a leading mms in any case, even with surrounding spaces, and are
    // kept without a file check. An existing folder is kept as well.
    queue.addItems({missing1, song, QStringLiteral("MMS://host/live"), QStringLiteral("  mms://host/b "), missing2,
                    folder});

    queue.dropMissingItems(QStringLiteral("早间"));

    EXPECT_EQ(queue.items(),
              (QStringList{song, QStringLiteral("MMS://host/live"), QStringLiteral("  mms://host/b "), folder}));
    // After the check, the first remaining item is selected.
    EXPECT_EQ(queue.current(), 0);
    const QString line1 = QStringLiteral("早间定时任务的音乐路径错误！  ") + missing1;
    const QString line2 = QStringLiteral("早间定时任务的音乐路径错误！  ") + missing2;
    // pathErrors ends each line with a newline. The log holds the same lines, each stamped with
    // the clock time and joined by newlines.
    EXPECT_EQ(queue.pathErrors(), line1 + '\n' + line2 + '\n');
    EXPECT_EQ(log.text(), QStringLiteral("[2026-12-14 09:00:00]") + line1 + QStringLiteral("\n[2026-12-14 09:00:00]") + line2);
}

TEST_F(PlayQueueTest, pathCheckOfAListWithNothingLeftSelectsNothing)
{
    queue.addItems({dir.filePath(QStringLiteral("gone.mp3"))});
    queue.select(0);
    queue.dropMissingItems(QStringLiteral("早间"));
    EXPECT_TRUE(queue.items().isEmpty());
    // When every item is dropped, the selection falls back to -1.
    EXPECT_EQ(queue.current(), -1);
}

TEST_F(PlayQueueTest, audioItemTest)
{
    const struct {
        const char* text;
        bool audio;
    } cases[] = {
        {"", true},          {"MMS://x", true},       {"mms:", true},         {"a.FLAC", true},
        {"a.mp3", true},     {"C:\\b.Wav", true},     {"a.wma", true},        {"a.mid", true},
        {"a.ape", true},     {"a.cue", true},         {"a.mp4", false},       {"a.midi", false},
        {"mmsx", false},     {"mms-x.avi", false},    {"a.mp3.mkv", false},   {"flac", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayQueue::isAudioItem(QString::fromUtf8(c.text)), c.audio) << c.text;
}

TEST_F(PlayQueueTest, lowPathNameIsTheTextAfterTheLastSeparator)
{
    const struct {
        const char* item;
        const char* name;
    } cases[] = {{"C:\\音乐\\早晨.mp3", "早晨.mp3"}, {"/srv/音乐/b.wav", "b.wav"}, {"d:/x\\y/z.mp4", "z.mp4"},
                 {"plain.mp3", "plain.mp3"}, {"/srv/dir/", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayQueue::lowPathName(QString::fromUtf8(c.item)), QString::fromUtf8(c.name)) << c.item;

    queue.addItems({QStringLiteral("/a/1.mp3"), QStringLiteral("C:\\b\\2.mp3")});
    EXPECT_EQ(queue.lowPathNames(), (QStringList{QStringLiteral("1.mp3"), QStringLiteral("2.mp3")}));
}

TEST_F(PlayQueueTest, traceNamesTheMainPlayerForPlays)
{
    const QString song = media(QStringLiteral("a.mp3"));
    queue.addItems({song});
    // Because the unload adds no play entry, the trace shows exactly one entry.
    queue.playSelected(); // nothing selected: only unloads
    queue.select(0);
    queue.playSelected();

    EXPECT_EQ(traced(QStringLiteral("play")), (QList<QJsonObject>{{{"player", "wmpPlay"}, {"url", song}}}));
}

TEST_F(PlayQueueTest, addAppendsTheChosenFilesAsTheManualList)
{
    QSignalSpy caption(&commands, &PlayQueueCommands::taskCaptionRequested);
    queue.addItems({QStringLiteral("/old.mp3")});
    dialogs.queueFiles({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mkv")});
    commands.addCommand();

    EXPECT_EQ(queue.items(), (QStringList{"/old.mp3", "/m/a.mp3", "/m/b.mkv"}));
    ASSERT_EQ(caption.size(), 1);
    EXPECT_EQ(caption.at(0).at(0).toString(), QStringLiteral("【手动播放列表】"));
    EXPECT_EQ(chooserTitles, QStringList{QStringLiteral("打开多个文件")});

    // The filter is a ;; joined list. It starts with All Files and a combined type entry, then one
    // entry per extension from mp3 to ape. Despite .mov appearing twice in the combined entry, it
    // gets a single entry of its own.
    const QStringList entries = chooserFilters.value(0).split(QStringLiteral(";;"));
    ASSERT_GE(entries.size(), 3);
    EXPECT_EQ(entries[0], QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(entries[1], QStringLiteral("AV_Type Files (*.mp3 *.rmvb *.rm *.swf *.mp4 *.midi *.VOB *.mov *.dvd "
                                         "*.mpeg *.asf *.wma *.dat *.wav *.avi *.mov *.wmv *.mid *.rmi *.ts *.mkv "
                                         "*.tp *.cue *.flac *.ape)"));
    EXPECT_EQ(entries[2], QStringLiteral("mp3 (*.mp3)"));
    EXPECT_EQ(entries.last(), QStringLiteral("ape (*.ape)"));
    EXPECT_EQ(entries.filter(QStringLiteral("(*.mov)")).size(), 1);
}

TEST_F(PlayQueueTest, cancelledAddChangesNothing)
{
    QSignalSpy caption(&commands, &PlayQueueCommands::taskCaptionRequested);
    // With no queued files the chooser returns nothing, so neither the list nor the caption
    // changes.
    commands.addCommand();
    EXPECT_TRUE(queue.items().isEmpty());
    EXPECT_EQ(caption.size(), 0);
}

TEST_F(PlayQueueTest, deleteAndClearOnlyOnYes)
{
    using Command = void (PlayQueueCommands::*)();
    const struct {
        Command command;
        const char* title;
        const char* text;
        bool yes;
        const char* left;
    } cases[] = {
        {&PlayQueueCommands::deleteCommand, "曲目删除", "确定要删除吗", true, "13"},
        {&PlayQueueCommands::deleteCommand, "曲目删除", "确定要删除吗", false, "123"},
        {&PlayQueueCommands::clearCommand, "清空提示", "确定要清空列表吗", true, ""},
        {&PlayQueueCommands::clearCommand, "清空提示", "确定要清空列表吗", false, "123"},
    };
    for (const auto& c : cases) {
        queue.clear();
        queue.addItems({"1", "2", "3"});
        queue.select(1);
        dialogs.clear();
        // Each case queues exactly one answer, so the command asks one question. Delete removes
        // only the selected item, index 1.
        dialogs.queueAnswer(c.yes);
        (commands.*c.command)();
        ASSERT_EQ(dialogs.shown().size(), 1) << c.title;
        EXPECT_EQ(dialogs.shown()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(queue.items().join(QString()), QLatin1String(c.left)) << c.title << c.yes;
    }
}

TEST_F(PlayQueueTest, playButtonPausesResumesOrStartsByPlayerState)
{
    const QString song = media(QStringLiteral("a.mp3"));
    playing(song);
    QSignalSpy image(&queue, &PlayQueue::playImageChanged);

    // On a playing list, the button pauses; on a paused list, it resumes.
    commands.playCommand();
    EXPECT_EQ(player.playState(), platform::MediaPlayer::Paused);
    EXPECT_FALSE(queue.showsPauseImage());

    commands.playCommand();
    EXPECT_EQ(player.playState(), platform::MediaPlayer::Playing);
    EXPECT_TRUE(queue.showsPauseImage());

    player.stop();
    task.endText = QStringLiteral("10:00:00");
    // On a stopped player, the button starts the current item again and clears endText. The image
    // signal fires once per press, three times in all.
    commands.playCommand();
    clock.advanceBy(0);
    EXPECT_EQ(player.playState(), platform::MediaPlayer::Playing);
    EXPECT_EQ(player.URL(), song);
    EXPECT_TRUE(task.endText.isEmpty()); // a manual play cancels the timed end
    EXPECT_EQ(image.size(), 3);
}

// A stopped list where nothing is chosen once ignored the button without a word.
TEST_F(PlayQueueTest, playButtonOnAStoppedListWithoutSelectionPlaysItsFirstItem)
{
    const QString first = media(QStringLiteral("a.mp3"));
    queue.addItems({first, media(QStringLiteral("b.mp3"))});
    queue.select(-1);
    commands.playCommand();
    clock.advanceBy(0);

    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(queue.current(), 0);
    EXPECT_EQ(player.playState(), platform::MediaPlayer::Playing);
    EXPECT_EQ(player.URL(), first);
}

TEST_F(PlayQueueTest, playButtonOnAnEmptyListOffersToAddFiles)
{
    for (bool yes : {false, true}) {
        dialogs.clear();
        dialogs.queueAnswer(yes);
        commands.playCommand();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("无内容提示"));
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("列表为空，是否添加媒体文件"));
        // A yes opens the file chooser with one recorded title. A no does not.
        EXPECT_EQ(chooserTitles.size(), yes ? 1 : 0);
    }
}

TEST_F(PlayQueueTest, pauseStopsAStreamInsteadOfPausingIt)
{
    const struct {
        QString item;
        int state;
    } cases[] = {{media(QStringLiteral("a.mp3")), platform::MediaPlayer::Paused},
                 {QStringLiteral("mms://radio/live"), platform::MediaPlayer::Stopped}};
    for (const auto& c : cases) {
        // A local file pauses, but an mms stream stops. In both cases the pause image goes away.
        playing(c.item);
        queue.pause();
        EXPECT_EQ(player.playState(), c.state) << c.item.toStdString();
        EXPECT_FALSE(queue.showsPauseImage());
    }
}

TEST_F(PlayQueueTest, stopStopsEverythingAndClearsTheCaption)
{
    playing(media(QStringLiteral("a.mp3")));
    // The next-item timer is started only so that stop can be seen to cancel it.
    queue.startNextItemTimer();
    QSignalSpy progress(&queue, &PlayQueue::progressReset);
    QSignalSpy caption(&queue, &PlayQueue::taskCaptionRequested);

    queue.stop();

    EXPECT_EQ(player.playState(), platform::MediaPlayer::Stopped);
    EXPECT_FALSE(queue.showsPauseImage());
    EXPECT_FALSE(queue.nextItemTimerActive());
    EXPECT_EQ(progress.size(), 1);
    ASSERT_EQ(caption.size(), 1);
    EXPECT_EQ(caption.at(0).at(0).toString(), QString());
}

TEST_F(PlayQueueTest, doubleClickAsksAboutTheTimedEndOncePerList)
{
    const QStringList items = mediaList(3);
    queue.addItems(items);
    task.endText = QStringLiteral("10:00:00");
    const QString question = QStringLiteral("正在定时播放,结束时间在：10:00:00，要取消结束时间吗");

    dialogs.queueAnswer(false);
    // The first double-click asks, and a no keeps the end time. The clicked item still plays, and
    // the display insertion is cleared with its settings kept.
    commands.doubleClick(1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("结束提示"));
    EXPECT_EQ(dialogs.shown()[0].text, question);
    EXPECT_EQ(task.endText, QStringLiteral("10:00:00"));
    EXPECT_EQ(player.URL(), items[1]);
    EXPECT_EQ(display.calls, QStringList{QStringLiteral("clear(1)")});

    // The list is now marked, so this click plays without asking.
    commands.doubleClick(2);
    EXPECT_EQ(dialogs.shown().size(), 1); // marked: not asked again
    EXPECT_EQ(player.URL(), items[2]);

    // Clearing and refilling the list drops the mark, so the question comes again, and a yes
    // clears endText.
    queue.clear();
    queue.addItems(items);
    dialogs.queueAnswer(true);
    commands.doubleClick(0);
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(task.endText.isEmpty());
}

TEST_F(PlayQueueTest, seekingWorksOnlyWhilePlaying)
{
    playing(media(QStringLiteral("a.mp3"), 200));
    // Seeking takes a fraction of the length: 0.25 of 200 s is 50 s. While paused, the seek is
    // ignored.
    commands.seek(0.25);
    EXPECT_DOUBLE_EQ(player.currentPosition(), 50);
    player.pause();
    commands.seek(0.75);
    EXPECT_DOUBLE_EQ(player.currentPosition(), 50);
}

} // namespace
