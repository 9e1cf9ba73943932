/*
 * Checks DayRule::isDueOn for rules made of weekday characters, an every-day word, a "指定" date, an
 * empty rule, a word with no weekday character and a bad date. Each case holds a seven-character
 * mask for the test week and one for the week after, and an invalid QDate must be due under no
 * rule.
 */
#include "schedule/day_rule.h"

#include <gtest/gtest.h>

namespace tov {
namespace {

using namespace Qt::StringLiterals;

// A Monday, so addDays(0) to addDays(6) walk Monday to Sunday and addDays(7) onward the same days
// a week later.
const QDate kMonday(2026, 12, 14);

// Each rule against the seven days Monday 2026-12-14 to Sunday 2026-12-20, and a week later.
TEST(DayRule, isDueOnTheDaysItNames)
{
    const struct {
        QString rule;
        const char* thisWeek; // Monday first, '1' due
        const char* nextWeek;
    } cases[] = {
        {u"一三五"_s, "1010100", "1010100"},
        {u"六日"_s, "0000011", "0000011"},
        {u"一二三四五六日"_s, "1111111", "1111111"},
        {u"每天"_s, "1111111", "1111111"},
        {u"指定 2026-12-16"_s, "0010000", "0000000"},
        {u""_s, "0000000", "0000000"},
        {u"周末"_s, "0000000", "0000000"}, // holds no weekday character
        {u"指定 2026-13-01"_s, "0000000", "0000000"},
    };
    for (const auto& c : cases) {
        for (int day = 0; day < 7; ++day) {
            SCOPED_TRACE(c.rule.toStdString() + " day " + std::to_string(day));
            EXPECT_EQ(DayRule(c.rule).isDueOn(kMonday.addDays(day)), c.thisWeek[day] == '1');
            // The second week tells a weekly rule from a single date: "指定 2026-12-16" is due on
            // the 16th but not on the 23rd.
            EXPECT_EQ(DayRule(c.rule).isDueOn(kMonday.addDays(day + 7)), c.nextWeek[day] == '1');
        }
    }
}

TEST(DayRule, anInvalidDateIsNeverDue)
{
    // Even rules due every day are never due on an invalid QDate.
    for (const QString& rule : {u"每天"_s, u"一二三四五六日"_s, u"指定 "_s})
        EXPECT_FALSE(DayRule(rule).isDueOn(QDate())) << rule.toStdString();
}

} // namespace
} // namespace tov
