/*
 * Builds the store, scheduler and editing parts from the platform, options and data folder, and
 * wires them together. Each store save restarts the display, and each stored main-option flag
 * reaches onSwitchStored. load must follow construction to read the store and start the timers.
 */
#include "subtitle/subtitle_parts.h"

#include "platform/platform.h"
#include "station/main_options.h"
#include "station/window_states.h"
#include "store/data_folder.h"

namespace tov {

// estimate is declared before scheduler, so it already exists when the scheduler binds a reference
// to it.
SubtitleParts::SubtitleParts(const Uses& u)
    : store(u.platform.clock, u.platform.dialogs, u.options, u.folder.file(SubtitleStore::kFileName),
            u.folder.file(DataFolder::kControl)),
      scheduler(u.platform.clock, u.platform.trace, store, estimate, u.overlayWidth),
      editing(store, u.platform.dialogs),
      windows_(u.windows)
{
    connect(&store, &SubtitleStore::saved, &scheduler, &SubtitleScheduler::restartDisplay);
    connect(&u.options, &MainOptions::flagStored, this, &SubtitleParts::onSwitchStored);
}

void SubtitleParts::load()
{
    store.load();
    scheduler.start();
    scheduler.restartDisplay();
}

void SubtitleParts::showWindow() { windows_.setVisible(kWindow, true); }

// The operator ticked or cleared 字幕任务; the option is already stored.
void SubtitleParts::onSwitchStored(const QString& key, bool on)
{
    // Keys compare without regard to case. Turning the switch off stops the display; turning it on
    // shows the window, then restarts the display through switchedOn.
    if (key.compare(SubtitleStore::kSwitchKey, Qt::CaseInsensitive) != 0)
        return;
    if (!on) {
        scheduler.stopDisplay();
        return;
    }
    showWindow();
    scheduler.switchedOn();
}

} // namespace tov
