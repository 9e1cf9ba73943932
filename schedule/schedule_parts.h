#pragma once

#include "schedule/calendar_rules.h"
#include "schedule/clock_tick.h"
#include "schedule/idle_watcher.h"
#include "schedule/media_scheduler.h"
#include "schedule/media_task_store.h"
#include "schedule/shutdown_sequence.h"
#include "schedule/task_editor.h"
#include "schedule/task_table_rows.h"
#include "schedule/working_day.h"
#include "station/seams.h"
#include "station/task_file.h"

#include <QSize>

#include <functional>

namespace tov {

class DataFolder;
class MainOptions;
class MainVolume;
class MessageLog;
class PlayQueue;
struct RunningTask;
class Splash;
class StatusLine;
class WindowStates;
namespace platform {
class MediaPlayer;
struct Platform;
} // namespace platform

// Timed media tasks as the station sees them: the task table and the tasks' files, the
// calendar rules and the working day they start and stop, the media scheduler, the clock tick with the hourly chime and the timed
// shutdown, the idle watcher, and the task table with its editor. The rest of the station asks it through the schedule seam.
class ScheduleParts final : public ScheduleSeam {
public:
    // What the schedule parts work with; all outlive them.
    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MessageLog& log;
        MainOptions& options;
        Splash& splash;
        StatusLine& status;
        RunningTask& running;
        WindowStates& windows;
        PlayQueue& queue;
        MainVolume& mainVolume;
        platform::MediaPlayer& mainPlayer;
        DisplaySeam& display;
        AdvertisingSeam& advertising;
        SpeechSeam& speech;
        VolumeSeam& volume;
        // The operator's answer; whoever wires it keeps dialogOpen set while the box is open.
        std::function<bool(const QString& title, const QString& text)> ask;
        std::function<bool()> dialogOpen;
        std::function<QSize()> playbackSize; // the stored playback window, in pixels
    };

    explicit ScheduleParts(const Uses& uses);

    // After the other parts: the clock and idle ticks and the scheduler start, the stop dates
    // and the task table are read.
    void load();
    // Once the console is placed: today's working hours decide what runs now.
    void startToday() { workingDay.applyToday(); }

    bool ticking() const override;
    bool startDelayRunning() const override;

    ShutdownSequence shutdown;
    TaskFiles taskFiles;
    MediaTaskStore tasks;
    CalendarRules rules;
    WorkingDay workingDay;
    MediaScheduler scheduler;
    ClockTick clockTick;
    IdleWatcher idleWatcher;
    TaskTableRows taskTable;
    // What each task editor dialog builds its own editor from: two open dialogs never share a task.
    TaskEditor::Uses editing;
};

} // namespace tov
