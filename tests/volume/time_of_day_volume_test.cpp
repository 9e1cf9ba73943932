/*
 * Tests the time-of-day volume against a simulated clock. Each test writes the volume section of
 * the control file, starts the station, moves the clock, then checks the peak flag, the main
 * player's volume, the slider and what was written back. VolumeStation seeds each test with an
 * on/off switch, an off-peak volume of 40 and one peak period. Expected values are therefore 100
 * inside that period and 40 outside it, unless a test overrides them.
 */
#include "tests/clock/clock_station.h"

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

// Taken from the class under test, so the tests read and write the same section the station uses.
const QString kSection = TimeOfDayVolume::kSection;

// A station whose time-of-day volume has the peak period 08:00-09:30 and the off-peak volume 40.
struct VolumeStation : ClockStation {
    explicit VolumeStation(const QTime& start, bool on = true)
        : ClockStation(QDateTime(QDate(2026, 12, 14), start))
    {
        writeIni(DataFolder::kControl, kSection, QStringLiteral("DynamicVol"), on ? "1" : "0");
        writeIni(DataFolder::kControl, kSection, QStringLiteral("IdleVol"), QStringLiteral("40"));
        // Periods are kept in one string, each preceded by "//"; the add tests expect new ones
        // appended in this same form.
        writeIni(DataFolder::kControl, kSection, QStringLiteral("Travelpeak"), QStringLiteral("//08:00-09:30"));
    }
    // Reads a key straight from the control file, showing what the station wrote rather than what
    // it holds in memory.
    QString stored(const char* key) const
    {
        IniFile ini;
        ini.setPath(file(DataFolder::kControl));
        return ini.readString(kSection, QString::fromLatin1(key), 1024);
    }
};

// One clock time with the expected peak state and volume: 100 in the peak period, the seeded 40
// outside it.
struct PeakCase {
    QTime at;
    bool peak;
    int volume;
};

class PeakPeriod : public ::testing::TestWithParam<PeakCase> {};

// Minutes compare as text with both ends inside: 09:30 is still peak, 09:31 is not.
TEST_P(PeakPeriod, decidesTheMainVolume)
{
    const PeakCase& c = GetParam();
    // Starting two minutes before the peak, each case reaches its time through the station's own
    // clock ticks.
    VolumeStation day(QTime(7, 58, 0));
    Station& station = day.start();
    day.runTo(c.at);
    EXPECT_EQ(station.volume().timeOfDay.peakActive(), c.peak);
    EXPECT_EQ(station.mainPlayer().volume(), c.volume);
    // The slider must follow the player, so both show the same value.
    EXPECT_EQ(station.mainVolume().sliderValue(), c.volume);
}

// The seconds 30, 1, 59 and 1 show that seconds play no part: 08:00:01 and 09:30:59 sit at the
// edges of the period and still count as peak.
INSTANTIATE_TEST_SUITE_P(TimeOfDayVolume, PeakPeriod,
                         ::testing::Values(PeakCase{{7, 59, 30}, false, 40}, PeakCase{{8, 0, 1}, true, 100},
                                           PeakCase{{9, 30, 59}, true, 100}, PeakCase{{9, 31, 1}, false, 40}));

// A task asks for 80; the time of day decides instead, from the fade-in to the end.
TEST(TimeOfDayVolume, taskVolumeIsIgnoredWhileOn)
{
    VolumeStation day(QTime(9, 59, 0));
    // The task starts at 10:00, outside the 08:00-09:30 peak, so the off-peak 40 applies rather
    // than the task's 80.
    day.addTask({QStringLiteral("A"), QStringLiteral("10:00:00"), QStringLiteral("10:05:00"), {QStringLiteral("a.mp3")},
                 QStringLiteral("循环"), QStringLiteral("80")});
    Station& station = day.start();
    day.runTo(QTime(10, 1, 0));
    ASSERT_FALSE(day.plays().isEmpty());
    EXPECT_EQ(station.mainPlayer().volume(), 40);
    // Every volume event, each fade-in step included, must stay at or below 40; a failure prints
    // the event's time.
    for (const auto& e : day.eventsOf(QStringLiteral("volume")))
        EXPECT_LE(e.fields.value("value").toInt(), 40) << e.t.toString().toStdString();
}

// Either way the box goes, the volume operation is handed 50: off that is the volume, on the
// time of day overrides it.
TEST(TimeOfDayVolume, toggling)
{
    // Starts at 09:00, inside the peak period, with the time-of-day volume off.
    VolumeStation day(QTime(9, 0, 0), false);
    Station& station = day.start();
    // This 70 is not what the toggle brings back: turning it off again yields 50.
    station.mainVolume().moveSlider(70);

    station.options().setOn(QStringLiteral("DynamicVol"), true);
    // Switched on at 09:00, the peak volume 100 applies at once, without waiting for a tick.
    EXPECT_EQ(station.mainPlayer().volume(), 100);
    EXPECT_EQ(day.stored("DynamicVol"), QStringLiteral("1"));

    station.options().setOn(QStringLiteral("DynamicVol"), false);
    EXPECT_EQ(station.mainPlayer().volume(), 50);
    EXPECT_EQ(day.stored("DynamicVol"), QStringLiteral("0"));

    // Off, the minute's check changes nothing.
    station.mainVolume().moveSlider(70);
    // Two minutes inside the peak pass with the switch off; the player must keep the slider's 70
    // rather than jump to 100.
    day.runTo(QTime(9, 2, 0));
    EXPECT_EQ(station.mainPlayer().volume(), 70);
}

// name becomes the suffix of each instantiated test through the lambda in the instantiation.
struct AddCase {
    const char* name;
    QTime start;
    QTime end;
    bool added;
};

class AddPeriod : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddPeriod, refusesPeriodsThatEndBeforeTheyStart)
{
    const AddCase& c = GetParam();
    VolumeStation day(QTime(12, 0));
    TimeOfDayVolume& volume = day.start().volume().timeOfDay;
    EXPECT_EQ(volume.addPeriod(c.start, c.end), c.added);
    // For example, 18:00 and 20:15 give "18:00-20:15", the form looked for in periods() and
    // appended after "//" in the file.
    const QString period = c.start.toString(QStringLiteral("HH:mm-")) + c.end.toString(QStringLiteral("HH:mm"));
    EXPECT_EQ(volume.periods().contains(period), c.added);
    EXPECT_EQ(day.stored("Travelpeak"), c.added ? QStringLiteral("//08:00-09:30//") + period : QStringLiteral("//08:00-09:30"));
    // Neither an accepted nor a refused period raises a message.
    EXPECT_TRUE(day.dialogs.messageTexts().isEmpty());
}

// Equal ends are taken at 12:00 but refused at 00:00; 22:00-02:00 crosses midnight and is refused,
// leaving the file as seeded.
INSTANTIATE_TEST_SUITE_P(TimeOfDayVolume, AddPeriod,
                         ::testing::Values(AddCase{"evening", {18, 0}, {20, 15}, true},
                                           AddCase{"oneMinute", {12, 0}, {12, 0}, true},
                                           AddCase{"pastMidnight", {22, 0}, {2, 0}, false},
                                           AddCase{"bothMidnight", {0, 0}, {0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeOfDayVolume, periodsStaySorted)
{
    VolumeStation day(QTime(12, 0));
    TimeOfDayVolume& volume = day.start().volume().timeOfDay;
    volume.addPeriod(QTime(7, 0), QTime(7, 30));
    // After the add the list is sorted with 07:00-07:30 before 08:00-09:30, so index 1 removes the
    // seeded period and only the new one remains.
    volume.removePeriod(1);
    EXPECT_EQ(volume.periods(), QStringList{"07:00-07:30"});
    EXPECT_EQ(day.stored("Travelpeak"), QStringLiteral("//07:00-07:30"));
}

struct IdleTextCase {
    const char* text;
    bool valid;
};

class IdleVolumeText : public ::testing::TestWithParam<IdleTextCase> {};

// Out of 1…100 nothing is written, on adding as on closing, and the volume keeps the last valid value.
TEST_P(IdleVolumeText, isCheckedOnSaveAndClose)
{
    const IdleTextCase& c = GetParam();
    VolumeStation day(QTime(12, 0));
    Station& station = day.start();
    TimeOfDayVolume& volume = station.volume().timeOfDay;
    volume.setIdleVolumeText(QString::fromUtf8(c.text));

    // The add reports true even with a bad off-peak text, yet the file then keeps only the seeded
    // period.
    EXPECT_TRUE(volume.addPeriod(QTime(18, 0), QTime(19, 0)));
    EXPECT_EQ(volume.close(), c.valid);
    EXPECT_EQ(day.stored("Travelpeak"), c.valid ? QStringLiteral("//08:00-09:30//18:00-19:00") : QStringLiteral("//08:00-09:30"));
    // The same message appears twice, once from the add and once from close.
    const QStringList refused{QStringLiteral("其它时段音量值输入有误！"), QStringLiteral("其它时段音量值输入有误！")};
    EXPECT_EQ(day.dialogs.messageTexts(), c.valid ? QStringList() : refused);
    EXPECT_EQ(day.stored("IdleVol"), c.valid ? QString::fromUtf8(c.text) : QStringLiteral("40"));
    // One second on the clock lets the station apply the off-peak volume, since 12:00 is outside
    // the peak period.
    day.clock.advanceBy(1000);
    EXPECT_EQ(station.mainPlayer().volume(), c.valid ? QString::fromUtf8(c.text).toInt() : 40);
}

// 1 and 100 are the accepted ends; 0, 101, an empty text and a non-number are refused.
INSTANTIATE_TEST_SUITE_P(TimeOfDayVolume, IdleVolumeText,
                         ::testing::Values(IdleTextCase{"1", true}, IdleTextCase{"100", true}, IdleTextCase{"0", false},
                                           IdleTextCase{"101", false}, IdleTextCase{"", false},
                                           IdleTextCase{"6a", false}));

TEST(TimeOfDayVolume, storedIdleVolumeOutOfRangeOpensAsFifty)
{
    VolumeStation day(QTime(12, 0));
    // Overwrites the constructor's 40 before start() reads the file.
    day.writeIni(DataFolder::kControl, kSection, QStringLiteral("IdleVol"), QStringLiteral("140"));
    Station& station = day.start();
    // The out-of-range 140 is replaced by 50 when loaded, and that 50 is also what the player
    // gets.
    EXPECT_EQ(station.volume().timeOfDay.idleVolumeText(), QStringLiteral("50"));
    day.clock.advanceBy(1000);
    EXPECT_EQ(station.mainPlayer().volume(), 50);
}

} // namespace
} // namespace tov::testing
