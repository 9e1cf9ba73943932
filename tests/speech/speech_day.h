/*
 * Assembles the speech function of a station from its real parts: message log, options, main
 * player with its queue and volume, speech output on the simulated engine, task store, play mode
 * and wait list. These are wired into the SpeechScheduler under test. Members are constructed in
 * declaration order, and each initializer uses only members declared above it, so reordering them
 * would break construction. A test adds tasks with addTask, calls begin() to switch speech on and
 * start the scheduler's window timers, then drives the clock with runTo or stepTo. Afterwards it
 * reads what was spoken via spoken() and the wait list via rows(). The trace connection copies
 * every event into events, and the media scheduler's state is supplied through two plain flags the
 * test can flip.
 */
#pragma once

#include "display/playback_logic.h"
#include "platform/recording_system_services.h"
#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/sim_player.h"
#include "platform/sim_speech_engine.h"
#include "platform/trace.h"
#include "speech/speech_fields.h"
#include "speech/speech_output.h"
#include "speech/speech_play_mode.h"
#include "speech/speech_scheduler.h"
#include "speech/speech_task_store.h"
#include "speech/wait_list.h"
#include "station/auto_start.h"
#include "station/main_options.h"
#include "station/main_volume.h"
#include "station/message_log.h"
#include "station/play_queue.h"
#include "station/running_task.h"
#include "station/status_line.h"
#include "station/window_states.h"
#include "store/data_folder.h"
#include "store/ini_file.h"
#include "store/text_file.h"
#include "tests/qt_printers.h"
#include "tests/schedule/recording_seams.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov::test {

// The speech function of a station on simulated time over a fresh data folder: the real
// speech output on the simulated engine, the main player with its queue and volume, and the
// scheduler under test. The media tick runs unless a test stops it.
struct SpeechDay {
    // One traced event with its simulated time, kind and fields.
    struct Event {
        QDateTime t;
        QString kind;
        QJsonObject fields;
    };
    // A task as its raw ini strings. By default it runs once on every weekday through December
    // 2026, switched on, with no interval or delay.
    struct Task {
        QString name;
        QString start;
        QString end; // the start when empty
        QString text;
        QString interval = QStringLiteral("0");
        QString delay = QStringLiteral("0");
        QString frequency = QStringLiteral("1");
        QString week = QStringLiteral("一二三四五六日");
        QString dateStart = QStringLiteral("2026-12-01");
        QString dateEnd = QStringLiteral("2026-12-31");
        QString sw = QStringLiteral("开");
        QString speaker = QStringLiteral("VW Hui");
    };

    // A Monday, so the weekday of every test day is known.
    static inline const QDate kMonday{2026, 12, 14};

    // Monday 14 December 2026 at the given time.
    explicit SpeechDay(const QTime& start = QTime(8, 0)) : clock(QDateTime(kMonday, start))
    {
        // Records every traced event in order, for spoken() and direct checks.
        QObject::connect(&trace, &platform::Trace::recorded,
                         [this](const QDateTime& t, const QString& kind, const QJsonObject& fields) {
                             events.append({t, kind, fields});
                         });
        // Lets the scheduler know whenever the main player finishes an item.
        QObject::connect(&playback, &PlaybackLogic::itemEnded, &scheduler, &SpeechScheduler::itemEnded);
    }

    QString file(const QString& name) const { return dir.filePath(name); }

    // A task in the next section of 【TTS】.ini, its text in its content file.
    void addTask(const Task& t)
    {
        // The counter is incremented before use, so sections run TTS1, TTS2 and so on, and
        // TTS_Index matches the section number.
        const QString section = QStringLiteral("TTS%1").arg(++tasks_);
        const QList<QPair<QString, QString>> keys{
            {"TTS_Name", t.name},           {"TTS_TimeStart", t.start},
            {"TTS_TimeEnd", t.end.isEmpty() ? t.start : t.end},
            {"TTS_DateStart", t.dateStart},  {"TTS_DateEnd", t.dateEnd},
            {"TTS_Week", t.week},           {"TTS_Interval", t.interval},
            {"TTS_Frequency", t.frequency}, {"TTS_BGVolume", "10"},
            {"TTS_Tone", "0"},              {"TTS_Speaker", t.speaker},
            {"TTS_Rate", "0"},              {"TTS_txtVolume", "100"},
            {"TTS_BG_Music", ""},           {"TTS_Index", QString::number(tasks_)},
            {"TTS_Delay", t.delay},         {"TTS_Switch", t.sw}};
        // table_ keeps every section added so far, so each write below stores all tasks, not only
        // the newest.
        IniTable::Section& added = table_.addSection(section);
        for (const auto& [key, value] : keys)
            added.entries.append({key, value});
        IniFile ini;
        ini.setPath(file(SpeechTaskStore::kFileName));
        ini.writeTable(table_);
        // A task with empty text gets no content file. Otherwise the text goes to name.ini in
        // GB18030 with a closing CR LF.
        if (!t.text.isEmpty())
            writeGb18030Text(file(t.name + QStringLiteral(".ini")), t.text + QStringLiteral("\r\n"));
    }

    // The speech function switched on by the operator, in the given mode.
    void switchOn(SpeechPlayMode::Mode playMode = SpeechPlayMode::Timed)
    {
        mode.setMode(playMode);
        // The switch is stored under the scheduler's own key, which is where the scheduler reads
        // whether speech is on.
        options.setOn(SpeechScheduler::kSwitchKey, true);
    }
    // Switched on, with the speech window's timers running from now on.
    void begin(SpeechPlayMode::Mode playMode = SpeechPlayMode::Timed)
    {
        switchOn(playMode);
        // Starts the speech window's timers from the current simulated time; before this, switchOn
        // alone runs no timer.
        scheduler.windowLoaded();
    }
    // True while an utterance is playing or the output's end timer has not yet fired.
    bool busy() const { return output.speaking() || output.endTimerRunning(); }

    // Runs to the given time on today's date, letting every timer due on the way fire.
    void runTo(const QTime& t) { clock.runUntil(QDateTime(clock.now().date(), t)); }
    // Second by second, as the timers see it.
    void stepTo(const QTime& t)
    {
        // Advances in one-second steps until the time reaches t. If it is already at or past t,
        // nothing happens.
        while (clock.now().time() < t)
            clock.advanceBy(1000);
    }

    // The main player plays a list of items that each last the given seconds.
    void playMusic(int items, double seconds)
    {
        // Each song is created as an empty file and given its length in durations, because the
        // players take lengths from that map.
        QStringList paths;
        for (int i = 0; i < items; ++i) {
            const QString path = file(QStringLiteral("song%1.mp3").arg(i));
            QFile(path).open(QIODevice::WriteOnly);
            durations.insert(path, seconds);
            paths << path;
        }
        queue.addItems(paths);
        // Puts the queue in a looping mode by name, so the music keeps playing however long the
        // test runs.
        queue.setModeByName(QStringLiteral("循环"));
        queue.startPlaying();
        // Advancing by zero lets anything due at the current instant run before the test
        // continues.
        clock.advanceBy(0);
    }

    // Every spoken text as "HH:mm:ss text".
    QStringList spoken() const
    {
        // Only "speak" events count, with their simulated times, so the timing of each utterance
        // can be compared as text.
        QStringList out;
        for (const Event& e : events)
            if (e.kind == QLatin1String("speak"))
                out << e.t.toString(QStringLiteral("HH:mm:ss ")) + e.fields.value("text").toString();
        return out;
    }
    // Each occurrence as "HH:mm:ss name status".
    QStringList rows() const
    {
        QStringList out;
        // One string per wait-list row, in the list's own order.
        for (const WaitRow& r : waitList.rows())
            out << r.time.toString(QStringLiteral("HH:mm:ss ")) + r.name + QLatin1Char(' ') + r.status;
        return out;
    }

    // The first member, so file() works in the initializers below.
    QTemporaryDir dir;
    platform::SimClock clock;
    platform::Trace trace{clock};
    QList<Event> events;
    platform::ScriptedDialogs dialogs{&trace};
    platform::RecordingSystemServices system;
    QMap<QString, double> durations;
    // Unknown paths play for 0 seconds.
    platform::SimPlayerFactory players{clock, [this](const QString& path) { return durations.value(path, 0); }};
    // Parent for the main player created below.
    QObject owner;
    MessageLog log{file(DataFolder::kPlayLog), clock, trace};
    AutoStart autoStart{system, dialogs, log};
    MainOptions options{file(DataFolder::kControl), file(DataFolder::kTimerSet), trace, dialogs, log, autoStart};
    StatusLine status{trace};
    WindowStates windows{trace};
    tov::testing::RecordingSeams seams;
    RunningTask running;
    // The player the queue, the volume, the playback logic and the scheduler all share.
    platform::MediaPlayer& mainPlayer{*players.createPlayer(QStringLiteral("wmpPlay"), &owner)};
    PlayQueue queue{{mainPlayer, QStringLiteral("wmpPlay"), clock, trace, log, running}};
    MainVolume mainVolume{{mainPlayer, QStringLiteral("wmpPlay"), clock, trace, seams}};
    // The last argument always returns an empty string.
    PlaybackLogic playback{mainPlayer, queue, clock, log, DataFolder(dir.path()), [] { return QString(); }};
    platform::SimSpeechEngine engine{clock};
    SpeechFields fields{engine};
    SpeechOutput output{{clock, trace, dialogs, engine, players, mainVolume, status, fields, file(DataFolder::kTone)}};
    SpeechTaskStore store{DataFolder(dir.path()), log};
    SpeechPlayMode mode{file(DataFolder::kControl), trace};
    WaitList waitList;
    // Tests flip these two flags to change what the scheduler sees of the media scheduler.
    bool mediaTicking = true;
    bool startDelayRunning = false;
    // The media scheduler as the speech scheduler sees it.
    struct Schedule final : ScheduleSeam {
        Schedule(const bool& ticks, const bool& delay) : ticks_(ticks), delay_(delay) {}
        bool ticking() const override { return ticks_; }
        bool startDelayRunning() const override { return delay_; }
        const bool& ticks_;
        const bool& delay_;
    } schedule{mediaTicking, startDelayRunning};
    // Built last because it takes nearly every other part.
    SpeechScheduler scheduler{{clock, trace, store, mode, waitList, fields, output, options, queue, mainVolume, mainPlayer,
                               status, windows, log, schedule}};

private:
    // Number of tasks added, used for section names and indexes.
    int tasks_ = 0;
    // Every section written so far, rewritten in full on each addTask.
    IniTable table_;
};

} // namespace tov::test
