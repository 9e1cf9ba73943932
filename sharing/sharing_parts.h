#pragma once

#include "sharing/table_watch.h"

namespace tov {

class DataFolder;
class MessageLog;
namespace platform {
struct Platform;
}

// A data folder shared through a sync tool: the station names its own files in the folder's
// ignore list and takes the tables the sync tool replaces while it runs. A folder that is
// not shared is left exactly as it is.
class SharingParts {
public:
    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MessageLog& log;
        bool shared; // the folder holds the sync tool's marker
    };

    explicit SharingParts(const Uses& uses);

    // A shared folder's ignore list is brought up to date and its tables watched (not in a
    // simulated run).
    void load();
    bool shared() const { return shared_; }

    TableWatch watch;

private:
    const DataFolder& folder_;
    MessageLog& log_;
    bool shared_;
};

} // namespace tov
