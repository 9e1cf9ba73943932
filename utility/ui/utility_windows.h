#pragma once

#include "utility/ui/backup_window.h"
#include "utility/ui/network_time_window.h"
#include "utility/ui/password_window.h"

namespace tov {

class UtilityParts;

// The password that guards a hidden station, backup and restore, and network time; each
// opens over the console.
class UtilityWindows {
public:
    struct Uses {
        UtilityParts& utility;
        WindowStates& windows;
        platform::Clock& clock;
        QWidget* console;
    };

    explicit UtilityWindows(const Uses& uses);

    PasswordWindow password;
    BackupWindow backup;
    NetworkTimeWindow networkTime;
};

} // namespace tov
