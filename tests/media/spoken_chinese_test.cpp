/*
 * Checks spokenChinese and chineseNumber, which rewrite digits, times, dates, units and signs as
 * spoken Chinese text. The returned SpokenText also maps positions in the spoken text back to
 * spans of the original. The tests check that mapping is what lets a reading position be shown on
 * the text the user wrote.
 */
#include "media/spoken_chinese.h"

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

using tov::chineseNumber;
using tov::spokenChinese;

namespace {

// Times need valid hours and minutes and dates need a valid month, or the text falls back to
// numbers and signs. A leading zero or more than twelve digits is read digit by digit, as a code.
TEST(SpokenChinese, readsTimesDatesNumbersAndSignsInChinese)
{
    struct Case {
        const char* text;
        const char* spoken;
    };
    const Case cases[] = {
        {"现在是北京时间,10:00整", "现在是北京时间,十点整"},
        {"7:03", "七点零三分"},
        {"19:03", "十九点零三分"},
        {"19:30", "十九点三十分"},
        {"8:05:09", "八点零五分零九秒"},
        {"10：15", "十点十五分"},
        {"25:00", "二十五:零零"},                 // no time of day: a number, a colon, a code
        {"2026-12-15", "二〇二六年十二月十五日"},
        {"2026/1/5", "二〇二六年一月五日"},
        {"2026年12月15日", "二〇二六年十二月十五日"},
        {"2026-13-15", "二千零二十六减十三减十五"}, // no month 13: not a date
        {"1234", "一千二百三十四"},
        {"1,234,567", "一百二十三万四千五百六十七"},
        {"10", "十"},
        {"110", "一百一十"},
        {"1005", "一千零五"},
        {"10050", "一万零五十"},
        {"100010", "十万零一十"},
        {"20000000", "二千万"},
        {"300000005", "三亿零五"},
        {"0", "零"},
        {"3.5", "三点五"},
        {"0.25", "零点二五"},
        {"15%", "百分之十五"},
        {"12.5％", "百分之十二点五"},
        {"-3", "负三"},
        {"3 - 2 = 1", "三 减 二 等于 一"},
        {"2+2", "二加二"},
        {"6×7÷2", "六乘七除以二"},
        {"−5℃", "负五摄氏度"},
        {"30°", "三十度"},
        {"¥50", "五十元"},
        {"$9.99", "九点九九美元"},
        {"3~5", "三至五"},
        {"010", "零一零"},                         // a code, digit by digit
        {"12345678901234", "一二三四五六七八九零一二三四"},
        {"MP3", "MP三"},
        {"", ""},
        {"没有数字", "没有数字"},
    };
    // Only the text is compared here; the position map is checked by the test further down.
    for (const Case& c : cases)
        EXPECT_EQ(spokenChinese(QString::fromUtf8(c.text)).text, QString::fromUtf8(c.spoken)) << c.text;
}

// 999999999999 is twelve digits, the largest case shown, and is read with both 亿 and 万 groups; a
// bare 100000000 collapses to 一亿 with no trailing zeros.
TEST(SpokenChinese, readsTheLargestNumbersWithTheirUnits)
{
    EXPECT_EQ(chineseNumber(999999999999), QStringLiteral("九千九百九十九亿九千九百九十九万九千九百九十九"));
    EXPECT_EQ(chineseNumber(100000000), QStringLiteral("一亿"));
}

// originalRange(position, length) gives the start and count in the original text that produced
// that span of the spoken text.
TEST(SpokenChinese, spokenPositionsLeadBackToTheOriginalText)
{
    const QString original = QStringLiteral("现在是北京时间,10:00整");
    const tov::SpokenText spoken = spokenChinese(original);
    ASSERT_EQ(spoken.text, QStringLiteral("现在是北京时间,十点整"));
    struct Case {
        int position;
        int length;
        int start;
        int count;
    };
    // 10:00 is five characters at original positions 8 to 12 and becomes 十点, so either character
    // maps to all five. 整 moves from spoken position 10 to original 13. A position past the end
    // maps to the last character.
    for (const Case c : {Case{0, 1, 0, 1},  // 现
                         Case{6, 1, 6, 1},  // 间
                         Case{8, 1, 8, 5},  // 十 comes from 10:00
                         Case{9, 1, 8, 5},  // 点 as well
                         Case{8, 3, 8, 6},  // 十点整 covers 10:00整
                         Case{10, 1, 13, 1}, // 整
                         Case{10, 9, 13, 1}, // a length past the end stops at the end
                         Case{40, 1, 13, 1}}) {
        SCOPED_TRACE(c.position);
        const auto [start, count] = spoken.originalRange(c.position, c.length);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(count, c.count);
        // Whatever the request, the returned range never runs past the original text.
        EXPECT_LE(start + count, original.size());
    }
    // Empty text has nothing to map to, so any request gives the empty range at 0.
    EXPECT_EQ(spokenChinese(QString()).originalRange(0, 1), (std::pair{0, 0}));
}

} // namespace
