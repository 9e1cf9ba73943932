/*
 * Builds the history's store and recorder from the station's shared services and feeds the
 * recorder's finished rows into the store. load() then reads the kept-days setting from the
 * control file and starts the store.
 */
#include "history/history_parts.h"

#include "platform/platform.h"
#include "store/data_folder.h"
#include "store/ini_file.h"

namespace tov {

HistoryParts::HistoryParts(const Uses& uses)
    : store({.clock = uses.platform.clock, .log = uses.log, .folder = uses.folder.root()}),
      recorder({.clock = uses.platform.clock,
                .trace = uses.platform.trace,
                .mainPlayer = uses.mainPlayer,
                .backgroundPlayer = uses.backgroundPlayer,
                .toneFile = uses.folder.file(DataFolder::kTone),
                .running = uses.running,
                .queue = uses.queue,
                .keep = [this](const PlayRecord& row) { store.add(row); },
                .keepNow = [this] { store.handOver(); }}),
      controlFile_(uses.folder.file(DataFolder::kControl))
{
}

void HistoryParts::load()
{
    IniFile control;
    control.setPath(controlFile_);
    // HistoryStore::load replaces a value of zero or below with its default of 400 days.
    store.load(control.readInt(kSection, kKeptDaysKey));
}

} // namespace tov
