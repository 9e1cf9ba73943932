#pragma once

#include "advertising/ui/advertising_window.h"

namespace tov {

// The advertising window, where the operator lists the pictures and music.
class AdvertisingWindows {
public:
    struct Uses {
        AdvertisingParts& advertising;
        WindowStates& windows;
    };

    explicit AdvertisingWindows(const Uses& uses) : window(uses.advertising, uses.windows) {}

    AdvertisingWindow window;
};

} // namespace tov
