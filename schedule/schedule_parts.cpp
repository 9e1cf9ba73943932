#include "schedule/schedule_parts.h"

#include "platform/platform.h"

namespace tov {

ScheduleParts::ScheduleParts(const Uses& u)
    : shutdown(u.platform.system, u.platform.trace, u.ask),
      taskFiles(u.folder, u.log),
      songs(u.folder, [this](const QTime& t) { return rules.isWorkingTime(t); }, u.platform.clock,
            u.platform.dialogs, u.log),
      rules(u.folder.file(CalendarRules::kFileName), {u.platform.clock, u.platform.dialogs, u.ask, u.options}),
      workingDay({u.platform.clock, u.dialogOpen, rules, u.options, u.splash, u.status, u.running, u.queue,
                  u.mainVolume, songs, u.display, u.advertising, u.speech, shutdown}),
      scheduler({u.platform.clock, songs, taskFiles, rules, workingDay, u.queue, u.mainVolume, u.mainPlayer, u.running,
                 u.status, u.log, u.options, u.display, u.advertising, u.speech, u.volume}),
      clockTick({u.platform.clock, u.platform.system, u.platform.trace, u.options, workingDay, songs, scheduler,
                 u.mainPlayer, u.display, u.speech, shutdown}),
      idleWatcher({u.platform.clock, u.platform.system, u.options, u.windows, u.playbackSize}),
      taskTable({songs, taskFiles, u.platform.clock, u.platform.dialogs, u.ask, u.queue, u.running}),
      editing{songs, taskFiles, u.folder, u.platform.clock, u.platform.dialogs, u.running}
{
    workingDay.setScheduler(scheduler);
    QObject::connect(&songs, &MediaTaskStore::loaded, &scheduler, &MediaScheduler::resetNextSearch);
}

bool ScheduleParts::ticking() const { return scheduler.ticking(); }

bool ScheduleParts::startDelayRunning() const { return workingDay.advertisingDelayRunning(); }

} // namespace tov
