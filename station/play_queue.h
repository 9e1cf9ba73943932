#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace tov {

class DisplaySeam;
class MessageLog;
struct RunningTask;
namespace platform {
class Clock;
class MediaPlayer;
class Timer;
class Trace;
} // namespace platform

// The one play queue of the station (ListManualPlayFile): timed tasks, advertising and the
// operator all play through it, and its selected item is what the main player plays.
class PlayQueue : public QObject {
    Q_OBJECT
public:
    enum Mode { Sequential = 0, Loop = 1, Random = 2 };
    static constexpr int kNextItemMs = 1000;

    // What PlayQueue works with; all outlive it.
    struct Parts {
        platform::MediaPlayer& player;
        QString playerName; // tells the main player apart in the trace
        platform::Clock& clock;
        platform::Trace& trace;
        MessageLog& log;
        RunningTask& task;
        DisplaySeam& display;
    };
    // The operator's answers. Whoever wires these keeps dialogOpen set while a box is open.
    struct Operator {
        std::function<bool(const QString& title, const QString& text)> ask;
        std::function<QStringList(const QString& title, const QString& qtFilter)> chooseFiles;
    };

    PlayQueue(Parts parts, Operator op, QObject* parent = nullptr);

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
    void clear();

    // --- Play modes ---
    static const QStringList& modeNames(); // "顺序", "循环", "随机" in mode order
    int mode() const { return mode_; }
    QString modeName() const { return modeNames().at(mode_); }
    // A name that is no mode's changes nothing.
    void subPlayMode(const QString& name);
    // cmdPlayMode: 循环 → 随机 → 顺序 → 循环.
    void cyclePlayMode();
    // Uniform in [0, 1); the default is the system's generator.
    void setRandomSource(std::function<double()> random);

    // --- Playing ---
    void playSelected(); // PlaySong
    void playOne();
    void playRandom(); // randoMode
    void skip(bool back); // JumpPlayMode: 上一首 / 下一首
    void pause(); // wmpPause
    bool showsPauseImage() const { return pauseImage_; }

    // Timer1: started by the playback window one second after an item ended.
    void startNextItemTimer();
    void stopNextItemTimer();
    bool nextItemTimerActive() const;
    // The playback window's insertState; 0 until one is given.
    void setInsertStateSource(std::function<int()> insertState);

    // --- Operator commands of the main window ---
    void addCommand();       // 添加
    void deleteCommand();    // 删除
    void clearCommand();     // 清空
    void moveUpCommand();    // 上移
    void moveDownCommand();  // 下移
    void toTopCommand();     // 置顶
    void playCommand();      // CommandPlaykey
    void stopCommand();      // CommandStopKey
    void doubleClick(int index);
    // A click on the progress bar, as a fraction of its width.
    void seek(double fraction);

    // --- Task support ---
    // Drops items that are no stream and name nothing on disk, then selects the first.
    void dropMissingItems(const QString& taskName); // MusicListAddrCheck
    const QString& pathErrors() const { return pathErrors_; }
    static bool isAudioItem(const QString& text);

signals:
    void listChanged();
    void currentChanged(int index);
    void modeChanged(int mode);
    void playImageChanged(bool pauseImage);
    // The main window's task caption, set by the queue's own commands.
    void taskCaptionRequested(const QString& caption);
    void playListTabRequested();
    void progressReset();

private:
    void onNextItem();
    void setPauseImage(bool on);
    void setMode(int mode);
    int randomIndex() const;
    void swapWithCurrent(int other);
    void record(const QString& kind, QJsonObject fields) const;

    Parts parts_;
    Operator operator_;
    std::function<double()> random_;
    std::function<int()> insertState_;
    platform::Timer* nextItemTimer_;

    QStringList items_;
    int current_ = -1;
    int mode_ = Loop;
    bool pauseImage_ = false;
    bool endQuestionMarked_ = false;
    QString pathErrors_;
};

} // namespace tov
