#pragma once

#include "station/seams.h"

namespace tov {

// The station without advertising: nothing fills the gaps between tasks.
class NoAdvertising final : public AdvertisingSeam {
public:
    void start() override {}
    bool mayPlayNow() const override { return false; }
    void stopAndPause() override {}
    void stopSlideshowTimer() override {}
    void showTaskPictures(const QString&) override {}
    void clearTaskPictures() override {}
};

} // namespace tov
