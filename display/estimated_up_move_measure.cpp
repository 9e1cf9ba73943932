/*
 * Estimates how far the up-moving text must scroll: the paragraph heights are summed and the box
 * height is subtracted.
 */
#include "display/estimated_up_move_measure.h"

#include "display/rtf_document.h"

#include <QtMath>

#include <algorithm>

namespace tov {
namespace {

constexpr double kPixelsPerPoint = 4.0 / 3.0;
constexpr double kDefaultPoints = 12;

double lineHeight(const RtfParagraph& paragraph)
{
    // An empty paragraph counts as 12 points; otherwise the largest run counts, e.g. runs of 12
    // and 18 points give 18 × 4/3 = 24 pixels.
    double points = paragraph.runs.isEmpty() ? kDefaultPoints : 0;
    for (const RtfRun& run : paragraph.runs)
        points = std::max(points, run.pointSize);
    return points * kPixelsPerPoint;
}

} // namespace

int EstimatedUpMoveMeasure::scrollEnd(const RtfDocument& padded)
{
    double height = 0;
    for (const RtfParagraph& paragraph : padded.paragraphs)
        height += lineHeight(paragraph);
    // Rounds up and never goes below zero, so text shorter than the box gives 0.
    return std::max(0, qCeil(height) - boxHeight());
}

} // namespace tov
