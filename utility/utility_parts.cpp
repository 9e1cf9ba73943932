/*
 * Builds the network time, backup and password parts from the shared platform services, the data
 * folder, the message log and the main options. It forwards changes of network time's main-option
 * flag to netTime.
 */
#include "utility/utility_parts.h"

#include "platform/platform.h"
#include "station/main_options.h"
#include "store/data_folder.h"

namespace tov {

UtilityParts::UtilityParts(const Uses& u)
    : netTime({.clock = u.platform.clock,
               .trace = u.platform.trace,
               .system = u.platform.system,
               .daytime = u.platform.daytime,
               .log = u.log,
               .options = u.options,
               .windows = u.windows,
               .controlFile = u.folder.file(DataFolder::kControl)}),
      backup({.clock = u.platform.clock,
              .dialogs = u.platform.dialogs,
              .windows = u.windows,
              .dataFolder = u.folder.root(),
              .ask = u.ask}),
      password({.controlFile = u.folder.file(DataFolder::kControl),
                .clock = u.platform.clock,
                .dialogs = u.platform.dialogs,
                .log = u.log,
                .windows = u.windows})
{
    // netTime is the context, so the connection ends when netTime is destroyed. Only
    // NetworkTime::kOption is passed on.
    QObject::connect(&u.options, &MainOptions::flagStored, &netTime, [this](const QString& key, bool on) {
        if (key == NetworkTime::kOption)
            netTime.optionChanged(on);
    });
}

} // namespace tov
