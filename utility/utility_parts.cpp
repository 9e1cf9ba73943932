#include "utility/utility_parts.h"

#include "platform/platform.h"
#include "store/data_folder.h"

namespace tov {

UtilityParts::UtilityParts(const Uses& u)
    : netTime({u.platform.clock, u.platform.trace, u.platform.system, u.platform.daytime, u.log, u.options, u.windows,
               u.folder.file(DataFolder::kControl)}),
      backup({u.platform.clock, u.platform.dialogs, u.windows, u.folder.root(), u.ask}),
      password({u.folder.file(DataFolder::kControl), u.platform.clock, u.platform.dialogs, u.log, u.windows})
{
}

} // namespace tov
