/*
 * Builds the subtitle line view from the scheduler and store, and the subtitle window from the
 * shared parts and services.
 */
#include "subtitle/ui/subtitle_windows.h"

#include "subtitle/subtitle_parts.h"

namespace tov {

SubtitleWindows::SubtitleWindows(const Uses& u)
    : line(u.subtitles.scheduler, u.subtitles.store),
      window({.parts = u.subtitles, .options = u.options, .windows = u.windows, .clock = u.clock, .dialogs = u.dialogs})
{
}

} // namespace tov
