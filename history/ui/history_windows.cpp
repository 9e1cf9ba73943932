/*
 * Builds the play history window over the history store's database file, with the console as its
 * parent.
 */
#include "history/ui/history_windows.h"

#include "history/history_parts.h"

namespace tov {

HistoryWindows::HistoryWindows(const Uses& u)
    : playHistory({.databasePath = u.history.store.path(), .clock = u.clock, .dialogs = u.dialogs}, u.console)
{
}

} // namespace tov
