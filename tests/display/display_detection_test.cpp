/*
 * Checks findSecondaryDisplay on a 1920×1080 primary at the origin plus other screen rectangles,
 * one table case at a time. It also checks that no screens find nothing, and checks sizeText.
 */
#include "display/display_detection.h"

#include <gtest/gtest.h>

namespace tov {
namespace {

TEST(DisplayDetection, probesRightLeftBelowAboveAndWritesTheOffsetOfThePrimarySize)
{
    const QRect primary(0, 0, 1920, 1080);
    struct Case {
        const char* name;
        QList<QRect> others;
        // An empty QRect means no display is expected, which is why has_value is compared with
        // !isEmpty.
        QRect fields; // empty: none found
    };
    // The fields take their offset from the primary's size, not the other screen's size. For
    // example, a left screen at -1280 gives x -1920, and an above screen at y -900 gives y -1080
    // with x 300 kept. Right and below keep the screen's own position. Right wins over left, and
    // left wins over below. A screen identical to the primary is not a second display.
    const Case cases[] = {
        {"right", {QRect(1920, 0, 1280, 1024)}, QRect(1920, 0, 1280, 1024)},
        {"right, lower", {QRect(1920, 56, 1280, 1024)}, QRect(1920, 56, 1280, 1024)},
        {"left, narrower than the primary", {QRect(-1280, 0, 1280, 1024)}, QRect(-1920, 0, 1280, 1024)},
        {"below", {QRect(0, 1080, 1024, 768)}, QRect(0, 1080, 1024, 768)},
        {"above, shifted right", {QRect(300, -900, 1440, 900)}, QRect(300, -1080, 1440, 900)},
        {"right wins over left", {QRect(-1024, 0, 1024, 768), QRect(1920, 0, 800, 600)}, QRect(1920, 0, 800, 600)},
        {"left wins over below", {QRect(0, 1080, 800, 600), QRect(-800, 0, 800, 600)}, QRect(-1920, 0, 800, 600)},
        {"a mirror of the primary is no second display", {QRect(0, 0, 1920, 1080)}, QRect()},
        {"only the primary", {}, QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The primary is always the first rectangle in the list.
        const std::optional<SecondaryDisplay> found = findSecondaryDisplay(QList<QRect>{primary} + c.others);
        ASSERT_EQ(found.has_value(), !c.fields.isEmpty());
        if (found) {
            EXPECT_EQ(found->fields, c.fields);
            // The reported size is the other screen's own size, for example 1280×1024 in the left
            // case.
            EXPECT_EQ(found->size, c.fields.size());
        }
    }
}

TEST(DisplayDetection, noDisplaysFindNothingAndSizesReadWidthStarHeight)
{
    EXPECT_FALSE(findSecondaryDisplay({}).has_value());
    EXPECT_EQ(sizeText(QSize(2560, 1440)), "2560*1440");
}

} // namespace
} // namespace tov
