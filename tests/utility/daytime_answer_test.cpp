/*
 * Checks readDaytimeAnswer on hand-made lines in the fixed-column NIST daytime layout and on
 * randomly damaged copies of good lines. The table test fixes which lines are accepted, together
 * with the UTC time and health flag each yields. The random test asserts that any text the parser
 * accepts still carries the returned time and health at their fixed columns.
 */
#include "utility/daytime_answer.h"

#include <QRandomGenerator>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tov {
namespace {

// The columns are fixed: a line feed at 0, the day number at 1-5, the date and time at 7-23, the
// health digit at 30, then the advance, the service name and a marker.
const QByteArray kGood = "\n56679 14-01-22 03:12:45 00 0 0 612.3 UTC(NIST) *\n";

// Builds UTC times to compare with what the parser returns.
QDateTime utc(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()); }

// Cases that must not be read give only a name, the text and read = false; healthy and time then
// keep their defaults.
struct Case {
    const char* name;
    QByteArray text;
    bool read;
    bool healthy = false;
    QDateTime time = {};
};

TEST(DaytimeAnswer, readsOnlyWholeWellFormedLines)
{
    // Accepted lines include a trailing blank with CR LF, a missing final line feed, a padded
    // advance, the # marker and a leap day, and a health digit other than 0 reads as unhealthy;
    // the NUL case passes its length, 50, so that QByteArray keeps the bytes after the NUL.
    const Case cases[] = {
        {"the layout's own example", kGood, true, true, utc(2014, 1, 22, 3, 12, 45)},
        {"without the closing line feed", "\n56679 14-01-22 03:12:45 00 0 0 612.3 UTC(NIST) *", true, true,
         utc(2014, 1, 22, 3, 12, 45)},
        {"with a blank and CR LF at the end", "\n60000 23-02-25 23:59:59 00 0 0 734.3 UTC(NIST) * \r\n", true, true,
         utc(2023, 2, 25, 23, 59, 59)},
        {"a short advance padded with blanks", "\n55638 11-03-18 19:36:43 00 0 0  50.0 UTC(NIST) *\n", true, true,
         utc(2011, 3, 18, 19, 36, 43)},
        {"the late marker #", "\n56679 14-01-22 03:12:45 00 0 0 612.3 UTC(NIST) #\n", true, true,
         utc(2014, 1, 22, 3, 12, 45)},
        {"leap day", "\n60369 24-02-29 12:00:00 00 0 0 1.0 UTC(NIST) *\n", true, true, utc(2024, 2, 29, 12, 0, 0)},
        {"health 1 is read as unhealthy", "\n56679 14-01-22 03:12:45 00 0 1 612.3 UTC(NIST) *\n", true, false,
         utc(2014, 1, 22, 3, 12, 45)},
        {"health 4 is read as unhealthy", "\n56679 14-01-22 03:12:45 00 0 4 612.3 UTC(NIST) *\n", true, false,
         utc(2014, 1, 22, 3, 12, 45)},

        {"empty", "", false},
        {"only a line feed", "\n", false},
        {"first half of a split answer", kGood.left(20), false},
        {"second half of a split answer", kGood.mid(20), false},
        {"cut before the marker", "\n56679 14-01-22 03:12:45 00 0 0 612.3 UTC(NIST)", false},
        {"no leading line feed", kGood.mid(1), false},
        {"a blank instead of a digit", "\n56679 14-01-22 03:1 :45 00 0 0 612.3 UTC(NIST) *\n", false},
        {"a letter in the date", "\n56000 14-O1-22 03:12:45 00 0 0 612.3 UTC(NIST) *\n", false},
        {"the health moved by a blank", "\n56679 14-01-22 03:12:45 00 0  0 612.3 UTC(NIST) *\n", false},
        {"February 30th", "\n56718 14-02-30 03:12:45 00 0 0 612.3 UTC(NIST) *\n", false},
        {"February 29th of a common year", "\n60004 23-02-29 03:12:45 00 0 0 612.3 UTC(NIST) *\n", false},
        {"month 13", "\n57023 14-13-01 03:12:45 00 0 0 612.3 UTC(NIST) *\n", false},
        {"hour 24", "\n56679 14-01-22 24:00:00 00 0 0 612.3 UTC(NIST) *\n", false},
        {"a day number that is not the date's", "\n56000 14-01-22 03:12:45 00 0 0 612.3 UTC(NIST) *\n", false},
        {"a day number one day off", "\n56680 14-01-22 03:12:45 00 0 0 612.3 UTC(NIST) *\n", false},
        {"a leap second", "\n56679 14-01-22 23:59:60 00 0 0 612.3 UTC(NIST) *\n", false},
        {"another service's name", "\n56679 14-01-22 03:12:45 00 0 0 612.3 UTC(USNO) *\n", false},
        {"two answers in one", kGood + kGood, false},
        {"text after the line", kGood + "hello", false},
        {"a plain daytime line of another layout", "Wed Jan 22 03:12:45 2014\r\n", false},
        {"a byte above ASCII", "\n56679 14-01-22 03:12:45 00 0 0 612.3 UTC(NIST) \xe2\x80\xa2\n", false},
        {"a NUL inside", QByteArray("\n56679 14-01-22 03:12:45 00 0\0 0 612.3 UTC(NIST) *\n", 50), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DaytimeAnswer> answer = readDaytimeAnswer(c.text);
        ASSERT_EQ(answer.has_value(), c.read);
        if (!answer)
            continue;
        EXPECT_EQ(answer->healthy, c.healthy);
        EXPECT_EQ(answer->utc, c.time);
    }
}

// Random damage to good answers: whatever the parser accepts must carry, at its fixed places,
// the very time it returns; nothing else may turn into a clock.
TEST(DaytimeAnswer, damagedAnswersNeverReadAsAnotherTime)
{
    // A fixed seed makes the same damage on every run.
    QRandomGenerator random(20260515);
    const QByteArray seeds[] = {kGood, "\n60309 23-12-31 23:59:59 00 0 0  50.0 UTC(NIST) * \r\n",
                                "\n60369 24-02-29 00:00:00 50 1 2 1.0 UTC(NIST) #"};
    // Bytes that occur in good answers, plus x and 0xFF; sizeof minus one leaves out the
    // terminating NUL.
    const char alphabet[] = "0123456789 -:\n\r.*#UTC(NIST)x\xff";
    int accepted = 0;
    for (int round = 0; round < 60000; ++round) {
        QByteArray text = seeds[random.bounded(3)];
        // One to three edits, each replacing, inserting, deleting or cutting at a random place; a
        // text that becomes empty gets no further edits.
        const int edits = 1 + random.bounded(3);
        for (int e = 0; e < edits && !text.isEmpty(); ++e) {
            const int at = random.bounded(int(text.size()));
            const char c = alphabet[random.bounded(int(sizeof(alphabet) - 1))];
            switch (random.bounded(4)) {
            case 0: text[at] = c; break;
            case 1: text.insert(at, c); break;
            case 2: text.remove(at, 1); break;
            default: text.truncate(at); break;
            }
        }
        const std::optional<DaytimeAnswer> answer = readDaytimeAnswer(text);
        if (!answer)
            continue;
        ++accepted;
        // An accepted text must reach column 30, start with a line feed, hold the returned time at
        // columns 7-23, and have health 0 exactly when it is healthy; in kGood, for example, the
        // 17 bytes from column 7 are 14-01-22 03:12:45.
        ASSERT_GE(text.size(), 31) << text.toStdString();
        ASSERT_EQ(text[0], '\n');
        ASSERT_EQ(text.mid(7, 17), answer->utc.toString(QStringLiteral("yy-MM-dd HH:mm:ss")).toLatin1())
            << text.toStdString();
        ASSERT_EQ(answer->healthy, text[30] == '0') << text.toStdString();
        ASSERT_TRUE(text.contains(" UTC(NIST) ")) << text.toStdString();
    }
    // Damage that keeps the layout (a digit for a digit) must still be read.
    EXPECT_GT(accepted, 100);
}

} // namespace
} // namespace tov
