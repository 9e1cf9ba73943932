#pragma once

#include "speech/speech_task.h"
#include "speech/wait_list.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QTime>

#include <functional>

namespace tov {

class ScheduleSeam;
namespace platform {
class Clock;
class MediaPlayer;
class Timer;
class Trace;
} // namespace platform

class MainOptions;
class MainVolume;
class MessageLog;
class PlayQueue;
class SpeechFields;
class SpeechOutput;
class SpeechPlayMode;
class StatusLine;
class SpeechTaskStore;
class WindowStates;

// Turns the speech tasks into today's waiting list and decides, on the speech window's
// timers, which occurrence is spoken when: at its time (timed mode), every so many seconds
// (timer loop) or after every so many songs (music-count loop).
class SpeechScheduler : public QObject {
    Q_OBJECT
public:
    static inline const QString kWindow = QStringLiteral("TTSAppMain");
    // chkTTS, the speech function of the main window.
    static inline const QString kSwitchKey = QStringLiteral("播音");

    static constexpr int kCheckMs = 10000;   // tmrTTScheck
    static constexpr int kNowMs = 1000;      // tmrNow
    static constexpr int kDelayMs = 3000;    // tmrDelay
    static constexpr int kRunDelayMs = 5000; // tmr_TTS_RunDelay
    static constexpr int kStatusScanTicks = 40;

    // What the scheduler works with; all outlive it.
    struct Uses {
        platform::Clock& clock;
        platform::Trace& trace;
        SpeechTaskStore& store;
        SpeechPlayMode& mode;
        WaitList& waitList;
        SpeechFields& fields;
        SpeechOutput& output;
        const MainOptions& options;     // the speech switch and the working hours
        PlayQueue& queue;               // "切歌" moves it on
        MainVolume& mainVolume;         // and fades the next item in
        platform::MediaPlayer& mainPlayer;
        StatusLine& status;
        WindowStates& windows;
        MessageLog& log;
        const ScheduleSeam& schedule;   // the media scheduler's tick and the start delay (tmrFreeTask)
    };

    // An occurrence added by the last load, for timed mode.
    struct Trigger {
        int task = 0;
        QString name;
        QTime time;
        bool operator==(const Trigger&) const = default;
    };

    explicit SpeechScheduler(Uses uses, QObject* parent = nullptr);

    // The speech window has loaded: its timers start and the first load follows once the
    // main window's start delay is over.
    void windowLoaded();
    // Reads the task list again; today's waiting list is rebuilt from it.
    void load();

    // The operator switched the speech function on or off.
    void switchChanged(bool on);
    // The working-hours logic: playing became allowed, or it is not allowed.
    void startSpeechTasks(bool firstCall);
    void switchSpeechOff();
    // The hourly chime starts the timer loop's count again.
    void resetTimerLoop() { loopSeconds_ = 0; }
    // The main player finished an item: the music-count loop counts it.
    void itemEnded();

    // For the end of an announcement: a queued occurrence is due, and the rule that moves the
    // play list on after speech in the music-count loop with "切歌".
    bool queuedAnnouncementDue() const;
    void endOfAnnouncement();

    // Fills the speech window from section TTS<task> and the task's text, then speaks.
    // False when the task has no text to speak; it is logged and nothing is spoken.
    bool speakTask(int task, const QString& name); // iniToSpeek

    const QList<Trigger>& triggers() const { return triggers_; }
    // Label15: today's count of waiting announcements, or why there are none.
    QString todayCount() const { return todayCount_; }
    // lblMaxRowsTips: "" while hidden.
    QString maxRowsTip() const { return maxRowsTip_; }
    int songsPlayed() const { return songsPlayed_; }
    int loopSeconds() const { return loopSeconds_; }
    bool checkRunning() const;

signals:
    void todayCountChanged(const QString& text);
    void maxRowsTipChanged(const QString& text);

private:
    void selectVoiceOf(const SpeechTask& task);
    void buildWaitList();
    void addOccurrences(QList<WaitRow>& rows, const SpeechTask& task, int number, int now, bool& full);
    void showCount();
    void onCheck();
    void markDueTriggers(int now);
    void markDueOneShots(int now);
    void speakDueRows();
    void onNowTick();
    void followLoopMode(); // loopTTS
    void moveOnAfterSpeech();
    void speakNextRow();
    void startNextCycle(int now);
    void scanStatus();
    void showNext(const WaitRow& row);
    void onRunDelay();
    void speakRow(int row);
    void setRowStatus(int row, const QString& status);
    void setTodayCount(const QString& text);
    void setMaxRowsTip(const QString& text);
    bool switchOn() const;
    bool busy() const;
    int nowSeconds() const;

    Uses p_;
    platform::Timer* checkTimer_; // tmrTTScheck
    platform::Timer* nowTimer_; // tmrNow
    platform::Timer* delayTimer_; // tmrDelay
    platform::Timer* runDelay_; // tmr_TTS_RunDelay
    QList<Trigger> triggers_;
    QString todayCount_ = QStringLiteral("（今天待播任务：0条）");
    QString maxRowsTip_;
    int loopSeconds_ = 0;
    int songsPlayed_ = 0;
    int cutItem_ = -1; // the play-list item the end of an announcement stopped
    QSet<QString> unknownVoicesSaid_;
    int nowTicks_ = 0;
};

} // namespace tov
