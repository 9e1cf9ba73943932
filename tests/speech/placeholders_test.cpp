/*
 * Checks placeholder expansion in speech text. %Time gives a time with a day-part prefix. %Week
 * gives the weekday name. %Date gives the ISO date.
 */
#include "speech/placeholders.h"
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

using namespace tov;

namespace {

struct Case {
    QTime time;
    const char* text;
    const char* expanded;
};

// 2026-12-15 is a Tuesday.
const Case kCases[] = {
    {QTime(19, 3), "现在是%Time，%Week", "现在是晚上7:03，星期二"},
    {QTime(0, 5), "%Time", "早上0:05"},
    {QTime(8, 5), "%Time", "早上8:05"},
    {QTime(12, 30), "%Time", "早上12:30"},
    {QTime(13, 0), "%Time", "下午1:00"},
    {QTime(18, 59), "%Time", "下午6:59"},
    {QTime(19, 0), "%Time", "晚上7:00"},
    {QTime(23, 45), "%Time", "晚上11:45"},
    {QTime(9, 0), "%TIME %time %WEEK %DATE", "%TIME %time %WEEK %DATE"},
    {QTime(9, 0), "%Week/%week/%Date/%date", "星期二/星期二/2026-12-15/2026-12-15"},
    {QTime(9, 0), "%Time%Time", "早上9:00早上9:00"},
    {QTime(9, 0), "没有占位符", "没有占位符"},
};

TEST(Placeholders, expandEveryOccurrenceWithExactCase)
{
    for (const Case& c : kCases) {
        const QDateTime now(QDate(2026, 12, 15), c.time);
        EXPECT_EQ(expandPlaceholders(QString::fromUtf8(c.text), now), QString::fromUtf8(c.expanded))
            << c.text << " at " << c.time.toString().toStdString();
    }
}

TEST(Placeholders, weekdayNamesRunMondayToSunday)
{
    const char* names[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    // Starting from Monday 14 December, each added day should give the next name, ending on
    // Sunday.
    for (int day = 0; day < 7; ++day) {
        const QDateTime now(QDate(2026, 12, 14).addDays(day), QTime(10, 0));
        EXPECT_EQ(expandPlaceholders(QStringLiteral("%Week"), now), QString::fromUtf8(names[day]));
    }
}

} // namespace
