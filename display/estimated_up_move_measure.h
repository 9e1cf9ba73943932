#pragma once

#include "display/up_move_measure.h"

#include <functional>

namespace tov {

// Measures without a window, for simulated runs: every line is as tall as its largest run
// (4/3 pixel per point) and no line wraps.
class EstimatedUpMoveMeasure final : public UpMoveMeasure {
public:
    // boxHeight: the playback window's height as stored.
    explicit EstimatedUpMoveMeasure(std::function<int()> boxHeight) : boxHeight_(std::move(boxHeight)) {}

    int boxHeight() const override { return boxHeight_(); }
    int scrollEnd(const RtfDocument& padded) override;

private:
    std::function<int()> boxHeight_;
};

} // namespace tov
