#pragma once

#include "station/playback_cut.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace tov {

class LoudnessEvening;
class MessageLog;
struct RunningTask;
namespace platform {
class Clock;
class MediaPlayer;
class Timer;
class Trace;
} // namespace platform

// The one play queue of the station (ListManualPlayFile): timed tasks, advertising and the
// operator all play through it, and its selected item is what the main player plays. The
// operator's commands on it are PlayQueueCommands.
class PlayQueue : public QObject {
    Q_OBJECT
public:
    enum Mode { Sequential = 0, Loop = 1, Random = 2 };
    static constexpr int kNextItemMs = 1000;

    // What PlayQueue works with; all outlive it.
    struct Uses {
        platform::MediaPlayer& player;
        QString playerName; // tells the main player apart in the trace
        platform::Clock& clock;
        platform::Trace& trace;
        MessageLog& log;
        RunningTask& task;
        const LoudnessEvening* evening = nullptr; // none: every item at its own loudness
    };
    explicit PlayQueue(Uses uses, QObject* parent = nullptr);

    // --- The list ---
    const QStringList& items() const { return items_; }
    int count() const { return int(items_.size()); }
    int current() const { return current_; } // −1: nothing selected
    QString currentItem() const;
    // ListLowPathName: each item's text after its last folder separator.
    QStringList lowPathNames() const;
    static QString lowPathName(const QString& item);

    void select(int index); // out of range selects nothing
    void addItems(const QStringList& items);
    void removeAt(int index); // out of range does nothing
    // Moves an item to another place of the list and selects it there.
    void moveItem(int from, int to);
    void clear();

    // --- Play modes ---
    static const QStringList& modeNames(); // "顺序", "循环", "随机" in mode order
    int mode() const { return mode_; }
    QString modeName() const { return modeNames().at(mode_); }
    // A name that is no mode's changes nothing.
    void setModeByName(const QString& name); // subPlayMode
    // cmdPlayMode: 循环 → 随机 → 顺序 → 循环.
    void cyclePlayMode();
    // Uniform in [0, 1); the default is the system's generator.
    void setRandomSource(std::function<double()> random);

    // --- Playing ---
    void playSelected(); // PlaySong
    void startPlaying(); // playOne: the first item, in random mode a random one
    void playRandom(); // randoMode
    void skip(bool back); // JumpPlayMode: 上一首 / 下一首
    void pause(); // wmpPause
    void resume();
    // Stops the player and the next item, and clears the progress and the task caption.
    void stop();
    bool showsPauseImage() const { return pauseImage_; }
    // Whoever stops or replaces what plays for a task or a stop says so first; the play
    // history names the cause of an item cut short by it.
    void noteCut(PlaybackCut::By who);
    std::optional<PlaybackCut::By> cutCause() const;

    // Timer1: started by the playback window one second after an item ended.
    void startNextItemTimer();
    void stopNextItemTimer();
    bool nextItemTimerActive() const;
    // The playback window's insertState; 0 until one is given.
    void setInsertStateSource(std::function<int()> insertState);

    // --- Task support ---
    // Drops items that are no stream and name nothing on disk, then selects the first.
    void dropMissingItems(const QString& taskName); // MusicListAddrCheck
    const QString& pathErrors() const { return pathErrors_; }
    static bool isAudioItem(const QString& text);

signals:
    void listChanged();
    void cleared();
    void currentChanged(int index);
    void modeChanged(int mode);
    void playImageChanged(bool pauseImage);
    // The main window's task caption, cleared by a stop.
    void taskCaptionRequested(const QString& caption);
    void progressReset();
    // A task's item named no file and was left out of the list.
    void itemDropped(const QString& taskName, const QString& item);

private:
    void onNextItem();
    void setPauseImage(bool on);
    void setMode(int mode);
    int randomIndex() const;
    void record(const QString& kind, QJsonObject fields) const;

    Uses parts_;
    std::function<double()> random_;
    std::function<int()> insertState_;
    platform::Timer* nextItemTimer_;

    QStringList items_;
    int current_ = -1;
    int mode_ = Loop;
    bool pauseImage_ = false;
    QString pathErrors_;
    PlaybackCut cut_;
};

} // namespace tov
