/*
 * Estimates subtitle pixel sizes from the font's point size alone.
 */
#include "subtitle/subtitle_measure.h"

#include <QtMath>

namespace tov {
namespace {

constexpr double kPixelsPerPoint = 4.0 / 3.0;
constexpr char16_t kFirstWide = 0x2E80; // CJK radicals; below it characters are narrow

} // namespace

int EstimatedSubtitleMeasure::textWidth(const QString& text, const platform::StoredFont& font)
{
    const double em = font.size * kPixelsPerPoint;
    double width = 0;
    // For a 12-point font an em is 16 pixels: "ab字" is 8 + 8 + 16 = 32 wide, and the line is
    // ceil(19.2) = 20 high.
    for (const QChar c : text)
        width += c.unicode() >= kFirstWide ? em : em / 2;
    return qCeil(width);
}

int EstimatedSubtitleMeasure::lineHeight(const platform::StoredFont& font)
{
    return qCeil(font.size * kPixelsPerPoint * 1.2);
}

} // namespace tov
