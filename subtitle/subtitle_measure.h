#pragma once

#include "platform/dialogs.h"

#include <QString>

namespace tov {

// Pixel sizes of the subtitle line as the overlay window draws it. The window measures with
// the font's real metrics; a run without windows estimates.
class SubtitleMeasure {
public:
    virtual ~SubtitleMeasure() = default;

    virtual int textWidth(const QString& text, const platform::StoredFont& font) = 0;
    virtual int lineHeight(const platform::StoredFont& font) = 0;
};

// Without a window: a Chinese character is one em wide (4/3 pixel per point), a narrow
// character half of it, and a line one em and a fifth high.
class EstimatedSubtitleMeasure final : public SubtitleMeasure {
public:
    int textWidth(const QString& text, const platform::StoredFont& font) override;
    int lineHeight(const platform::StoredFont& font) override;
};

} // namespace tov
