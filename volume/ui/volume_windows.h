#pragma once

#include "volume/ui/time_of_day_volume_window.h"

namespace tov {

class VolumeParts;

// The volume window "音量管理", opened from the console.
class VolumeWindows {
public:
    struct Uses {
        VolumeParts& volume;
        MainOptions& options;
        QWidget* console;
    };

    explicit VolumeWindows(const Uses& uses);

    TimeOfDayVolumeWindow timeOfDay;
};

} // namespace tov
