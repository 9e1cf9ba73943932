/*
 * Creates the time-of-day window over its model, parented to the console.
 */
#include "volume/ui/volume_windows.h"

#include "volume/volume_parts.h"

namespace tov {

VolumeWindows::VolumeWindows(const Uses& u) : timeOfDay(u.volume.timeOfDay, u.options, u.console) {}

} // namespace tov
