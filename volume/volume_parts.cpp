/*
 * Passes the time-of-day volume the platform's clock and dialogs, the options, speech, main volume
 * and the data folder's control file.
 */
#include "volume/volume_parts.h"

#include "platform/platform.h"
#include "store/data_folder.h"

namespace tov {

VolumeParts::VolumeParts(const Uses& u)
    : timeOfDay({.clock = u.platform.clock,
                 .dialogs = u.platform.dialogs,
                 .options = u.options,
                 .speech = u.speech,
                 .mainVolume = u.mainVolume,
                 .controlFile = u.folder.file(DataFolder::kControl)})
{
}

} // namespace tov
