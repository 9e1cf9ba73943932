#pragma once

#include "schedule/media_task.h"
#include "station/running_task.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QTime>

#include <optional>
#include <utility>
#include <vector>

namespace tov {
namespace platform {
class Clock;
class MediaPlayer;
class Timer;
} // namespace platform

class AdvertisingSeam;
class CalendarRules;
class DisplaySeam;
class MainOptions;
class MainVolume;
class MessageLog;
class PlayQueue;
class MediaTaskStore;
class SpeechSeam;
class StatusLine;
class TaskFiles;
class VolumeSeam;
class WorkingDay;

// The one-second ticks that start and end the timed media tasks (timCheck) and that watch
// for the next task of the day (tmrNextTask), and the operator's "立即播放".
class MediaScheduler : public QObject {
    Q_OBJECT
public:
    struct Uses {
        platform::Clock& clock;
        MediaTaskStore& tasks;
        const TaskFiles& taskFiles;
        const CalendarRules& rules;
        WorkingDay& workingDay;
        PlayQueue& queue;
        MainVolume& mainVolume;
        platform::MediaPlayer& player;
        RunningTask& running;
        StatusLine& status;
        MessageLog& log;
        MainOptions& options;
        DisplaySeam& display;
        AdvertisingSeam& advertising;
        SpeechSeam& speech;
        VolumeSeam& volume;
    };

    // How long after its second a start or an end is still taken.
    static constexpr int kCatchUpSeconds = 5;
    // How long before an end or the next start the volume fades out.
    static constexpr int kFadeOutLeadSeconds = 6;

    explicit MediaScheduler(const Uses& uses);

    void startTicks();
    void startSchedulerTick();
    void stopTicks();
    bool ticking() const;

    // The next-task search starts again from the end of the day (after every table load).
    void resetNextSearch();
    // The second of the day the next task starts, while one lies ahead today.
    std::optional<int> nextStartSecond() const;

    void playNow(const MediaTask& task);

    // After a restart inside a task's time window the task starts as if it had just come due,
    // so the shop is not silent for the rest of it. Starts within their catch-up seconds are
    // left to the tick.
    void resumeCurrentTask();

signals:
    // A timed task started: its play list is what the operator wants to see.
    void taskStarted(const MediaTask& task);

private:
    void schedulerTick();
    void nextTaskTick();
    void checkStarts(int now);
    void startTask(const MediaTask& task, bool resumed = false);
    void loadTaskExtras(const MediaTask& task);
    void checkEnd(int now);
    void endTask();
    void checkWorkingEdges(int now);
    void scanNextTask(int now);
    const QString& nextTaskText(bool finished);
    void writeFixedStatus();
    void showCaption(const QString& taskName);
    int nowSeconds() const;
    // The start seconds of today's tasks, worked out once per table load and per day.
    struct Scheduled {
        MediaTask task;
        int start = -1; // -1: the start cannot be read
        bool due = false;
    };
    const QList<Scheduled>& schedule();
    // Positions in schedule() of the due tasks whose start lies in [from, to], in list order.
    QList<qsizetype> dueStartsWithin(int from, int to);

    Uses p_;
    QList<Scheduled> schedule_;
    // (start, position) of the entries of schedule_ with a readable start, sorted: the
    // next-task scan runs every second.
    std::vector<std::pair<int, qsizetype>> byStart_;
    // (start, position) of the due entries of schedule_, sorted: the start check runs every
    // second over tables of hundreds of tasks and looks only at a few seconds of them.
    std::vector<std::pair<int, qsizetype>> dueByStart_;
    QDate scheduleDate_;
    // The start text of a task that had nothing to play while another task played: not tried
    // again within its catch-up seconds.
    QString nothingToPlayStart_;
    platform::Timer* schedulerTimer_; // timCheck
    platform::Timer* nextTaskTimer_; // tmrNextTask
    int nextStart_;
    QString nextName_;
    // The status text of the next task, made again only when the next task changes.
    QString nextTaskText_;
    int nextTaskTextStart_ = -2; // no text made yet
    QString nextTaskTextName_;
    // The options behind the working-hours and shutdown texts, and the texts made from them.
    struct FixedStatus {
        bool workingHoursOn = false;
        QTime workStart;
        QTime workEnd;
        bool shutdownOn = false;
        QTime shutdownTime;
        bool operator==(const FixedStatus&) const = default;
    };
    std::optional<FixedStatus> fixedStatus_;
    QString workingHoursText_;
    QString shutdownText_;
};

} // namespace tov
