/*
 * Builds the schedule parts in one place and wires them to each other. Members are built in
 * declaration order, so each part receives references to the parts declared before it. The two
 * links that point the other way are made afterwards: the store's working-time test is a lambda,
 * and the working day is handed its scheduler in the constructor body. load then starts the ticks
 * and reads the stop dates and the task table.
 */
#include "schedule/schedule_parts.h"

#include "platform/platform.h"

namespace tov {

ScheduleParts::ScheduleParts(const Uses& u)
    : shutdown(u.platform.system, u.platform.trace, u.ask), taskFiles(u.folder, u.log),
      tasks(
          u.folder, [this](const QTime& t) { return rules.isWorkingTime(t); }, u.platform.clock, u.platform.dialogs,
          u.log),
      rules(u.folder.file(CalendarRules::kFileName),
            {.clock = u.platform.clock, .dialogs = u.platform.dialogs, .ask = u.ask, .options = u.options}),
      workingDay({.clock = u.platform.clock,
                  .dialogOpen = u.dialogOpen,
                  .rules = rules,
                  .options = u.options,
                  .splash = u.splash,
                  .status = u.status,
                  .running = u.running,
                  .queue = u.queue,
                  .mainVolume = u.mainVolume,
                  .tasks = tasks,
                  .display = u.display,
                  .advertising = u.advertising,
                  .speech = u.speech,
                  .shutdown = shutdown}),
      scheduler({.clock = u.platform.clock,
                 .tasks = tasks,
                 .taskFiles = taskFiles,
                 .rules = rules,
                 .workingDay = workingDay,
                 .queue = u.queue,
                 .mainVolume = u.mainVolume,
                 .player = u.mainPlayer,
                 .running = u.running,
                 .status = u.status,
                 .log = u.log,
                 .options = u.options,
                 .display = u.display,
                 .advertising = u.advertising,
                 .speech = u.speech,
                 .volume = u.volume}),
      clockTick({.clock = u.platform.clock,
                 .system = u.platform.system,
                 .trace = u.platform.trace,
                 .options = u.options,
                 .workingDay = workingDay,
                 .tasks = tasks,
                 .scheduler = scheduler,
                 .player = u.mainPlayer,
                 .display = u.display,
                 .speech = u.speech,
                 .shutdown = shutdown}),
      idleWatcher({.clock = u.platform.clock,
                   .system = u.platform.system,
                   .options = u.options,
                   .windows = u.windows,
                   .playbackSize = u.playbackSize}),
      taskTable({.tasks = tasks,
                 .taskFiles = taskFiles,
                 .clock = u.platform.clock,
                 .dialogs = u.platform.dialogs,
                 .ask = u.ask,
                 .queue = u.queue,
                 .running = u.running}),
      editing{.tasks = tasks,
              .taskFiles = taskFiles,
              .folder = u.folder,
              .clock = u.platform.clock,
              .dialogs = u.platform.dialogs,
              .running = u.running}
{
    // scheduler is built after workingDay, because its Uses need workingDay. workingDay therefore
    // cannot receive it at construction and is handed it here, before any load or startToday.
    workingDay.setScheduler(scheduler);
    // Every table load, including those after a delete, a switch or a sort, restarts the
    // scheduler's next-task search. The connection is made before load() first reads the table.
    QObject::connect(&tasks, &MediaTaskStore::loaded, &scheduler, &MediaScheduler::resetNextSearch);
}

void ScheduleParts::load()
{
    // The ticks start first, and the stop dates are read before the task table. tasks.load(false)
    // rewrites the file only when its numbering is broken.
    clockTick.start();
    idleWatcher.start();
    scheduler.startSchedulerTick();
    rules.loadStopDates();
    tasks.load(false);
}

bool ScheduleParts::ticking() const { return scheduler.ticking(); }

// The start delay the rest of the station sees is the working day's advertising delay.
bool ScheduleParts::startDelayRunning() const { return workingDay.advertisingDelayRunning(); }

} // namespace tov
