#pragma once

#include "volume/time_of_day_volume.h"

namespace tov {

class DataFolder;
namespace platform {
struct Platform;
}

// The station's volume as the operator sets it by the time of day: the volume window's
// settings and the peak periods that decide the main volume while they are on.
class VolumeParts {
public:
    // What the volume parts work with; all outlive them.
    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MainOptions& options;
        SpeechSeam& speech;
        MainVolume& mainVolume;
    };

    explicit VolumeParts(const Uses& uses);

    // The stored settings into the window's fields, and the peak check running.
    void load() { timeOfDay.load(); }

    TimeOfDayVolume timeOfDay;
};

} // namespace tov
