#pragma once

namespace tov {

struct RtfDocument;

// Pixel sizes of the up-moving text as the overlay window renders it. The window measures
// the real layout; a run without windows estimates.
class UpMoveMeasure {
public:
    virtual ~UpMoveMeasure() = default;

    // Height of the up-moving text box (the whole overlay).
    virtual int boxHeight() const = 0;
    // The measuring twin (box height, box width + 30) holding the padded document: the
    // vertical scroll offset at which its text ends, that is the end of its scroll range.
    virtual int scrollEnd(const RtfDocument& padded) = 0;
};

} // namespace tov
