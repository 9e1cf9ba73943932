#pragma once

#include "utility/admin_password.h"
#include "utility/backup_restore.h"
#include "utility/network_time.h"

#include <functional>

namespace tov {

class MainOptions;
class MessageLog;
class WindowStates;
class DataFolder;
namespace platform {
struct Platform;
}

// The utilities: the network time correction, backup and restore of the data files, and the
// administrator password.
class UtilityParts {
public:
    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MessageLog& log;
        MainOptions& options;
        WindowStates& windows;
        std::function<bool(const QString& title, const QString& text)> ask; // the shared question
    };

    explicit UtilityParts(const Uses& uses);

    // After the main options: network time corrects the clock when its option is on.
    void load() { netTime.startUp(); }

    NetworkTime netTime;
    BackupRestore backup;
    AdminPassword password;
};

} // namespace tov
