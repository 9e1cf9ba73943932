/*
 * Tests the conversions between stored font and colour values and Qt's QFont and QColor, and the
 * choice of the filter a file chooser opens on. Each test runs a table of cases and checks both
 * directions where a reverse exists.
 */
#include "platform/qt_dialogs.h"

#include <gtest/gtest.h>

namespace tov::platform {
namespace {

TEST(QtDialogsConversion, FontKeepsEveryStoredFieldBothWays)
{
    // Each case sets a different style flag, and the last sets all four. The sizes include 12.5,
    // so fractional point sizes must survive.
    const StoredFont cases[] = {
        {QStringLiteral("宋体"), 9, false, false, false, false, 0},
        {QStringLiteral("DejaVu Sans"), 12.5, true, false, false, false, 255},
        {QStringLiteral("Noto Sans CJK SC"), 36, false, true, false, false, 0x123456},
        {QStringLiteral("Liberation Serif"), 72, false, false, true, false, 0xFFFFFF},
        {QStringLiteral("WenQuanYi Micro Hei"), 20, false, false, false, true, 65280},
        {QStringLiteral("Arial"), 8, true, true, true, true, 16711680},
    };
    for (const StoredFont& stored : cases) {
        SCOPED_TRACE(stored.name.toStdString());
        const QFont font = toQFont(stored);
        EXPECT_EQ(font.family(), stored.name);
        EXPECT_DOUBLE_EQ(font.pointSizeF(), stored.size);
        EXPECT_EQ(font.bold(), stored.bold);
        EXPECT_EQ(font.italic(), stored.italic);
        EXPECT_EQ(font.underline(), stored.underline);
        EXPECT_EQ(font.strikeOut(), stored.strikeout);
        // QFont carries no colour, so the colour is passed back in separately. The stored value
        // must then compare equal in every field.
        EXPECT_EQ(toStoredFont(font, stored.color), stored);
    }
}

// A stored colour is red + 256 × green + 65536 × blue. For example, 0x123456 gives red 0x56, green
// 0x34 and blue 0x12, and converting back must restore the same integer.
TEST(QtDialogsConversion, ColourIsRedPlus256GreenPlus65536Blue)
{
    struct Case {
        int stored;
        int red, green, blue;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {255, 255, 0, 0},
        {65280, 0, 255, 0},
        {16711680, 0, 0, 255},
        {0x123456, 0x56, 0x34, 0x12},
        {16777215, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const QColor colour = toQColor(c.stored);
        EXPECT_EQ(colour.red(), c.red);
        EXPECT_EQ(colour.green(), c.green);
        EXPECT_EQ(colour.blue(), c.blue);
        EXPECT_EQ(toStoredColor(colour), c.stored);
    }
}

// The filter string is split at ";;" and the second entry is chosen, even when there are three.
// With fewer than two entries the result is empty, so the chooser keeps its own default.
TEST(QtDialogsConversion, ChooserOpensOnTheSecondFilterEntry)
{
    struct Case {
        QString filter;
        QString initial;
    };
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("声音 (*.mp3 *.wav)"), QString()},
        {QStringLiteral("声音 (*.mp3 *.wav);;所有文件 (*.*)"), QStringLiteral("所有文件 (*.*)")},
        {QStringLiteral("文本 (*.txt);;声音 (*.mp3);;所有文件 (*.*)"), QStringLiteral("声音 (*.mp3)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        EXPECT_EQ(initialFilter(c.filter), c.initial);
    }
}

} // namespace
} // namespace tov::platform
