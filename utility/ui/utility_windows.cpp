/*
 * Builds the three utility windows, each bound to its part and parented to the console.
 */
#include "utility/ui/utility_windows.h"

#include "utility/utility_parts.h"

namespace tov {

UtilityWindows::UtilityWindows(const Uses& u)
    : password(u.utility.password, u.windows, u.console), backup(u.utility.backup, u.windows, u.console),
      networkTime(u.utility.netTime, u.windows, u.clock, u.console)
{
}

} // namespace tov
