/*
 * reload maps each replaced file name, compared case-insensitively, to the reload of its table.
 * Any name outside the fixed list counts as a task's own file and reloads both media and speech
 * tasks.
 */
#include "app/replaced_tables.h"

#include "advertising/advertising_file.h"
#include "advertising/advertising_parts.h"
#include "schedule/schedule_parts.h"
#include "speech/speech_parts.h"
#include "subtitle/subtitle_parts.h"
#include "store/data_folder.h"

#include <algorithm>

namespace tov {
namespace {

bool named(const QStringList& names, const QString& name) { return names.contains(name, Qt::CaseInsensitive); }

} // namespace

void ReplacedTables::reload(const QStringList& names) const
{
    // The control and timer-set files are listed so they are not taken as task files, yet reload
    // nothing here: names holding only DataFolder::kControl do nothing.
    const QStringList fixed = {MediaTaskStore::kFileName,     SpeechTaskStore::kFileName, SubtitleStore::kFileName,
                               advertising_file::kFileName,   CalendarRules::kFileName,   ScriptLibrary::kFileName,
                               BackgroundMusicList::kFileName, DataFolder::kControl,    DataFolder::kTimerSet};
    // A task's own file: its table is read again; its list is read when the task starts.
    const bool taskFile = std::any_of(names.cbegin(), names.cend(),
                                      [&](const QString& n) { return !fixed.contains(n, Qt::CaseInsensitive); });
    if (named(names, CalendarRules::kFileName))
        schedule.rules.loadStopDates();
    if (taskFile || named(names, MediaTaskStore::kFileName))
        schedule.tasks.load(false);
    if (taskFile || named(names, SpeechTaskStore::kFileName))
        speech.scheduler.load();
    if (named(names, ScriptLibrary::kFileName))
        speech.scripts.load();
    if (named(names, BackgroundMusicList::kFileName))
        speech.backgroundMusic.load();
    // The subtitle display restarts only after its store has been read again.
    if (named(names, SubtitleStore::kFileName)) {
        subtitles.store.load();
        subtitles.scheduler.restartDisplay();
    }
    if (named(names, advertising_file::kFileName))
        advertising.store.load();
}

} // namespace tov
