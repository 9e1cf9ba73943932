/*
 * Runs a simulated station from 09:58 to 10:01:30 with one speech task due at 10:00 and music
 * playing at volume 60, and checks the events the station records. Only tone, speak, speech_end
 * and main-player volume events are kept, in their order, and compared with the expected story.
 */
#include "app/station.h"
#include "store/text_file.h"
#include "tests/qt_printers.h"
#include "tests/schedule/station_day.h"

#include <gtest/gtest.h>

namespace tov {
namespace {

using testing::StationDay;

// A timed speech task spoken by the whole station over music playing at volume 60.
TEST(StationSpeech, timedTaskIsSpokenOverLoweredMusicThatRisesBackAfterwards)
{
    StationDay day(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    // Sets 播音 in the control table to 1.
    day.writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("复选控制"), QStringLiteral("播音"), QStringLiteral("1"));
    const QList<QPair<QString, QString>> keys{
        {"TTS_Name", "整点通知"}, {"TTS_TimeStart", "10:00:00"}, {"TTS_TimeEnd", "10:00:00"},
        {"TTS_DateStart", "2026-01-01"}, {"TTS_DateEnd", "2027-12-31"}, {"TTS_Week", "一二三四五六日"},
        {"TTS_Interval", "0"}, {"TTS_Frequency", "1"}, {"TTS_BGVolume", "10"}, {"TTS_Tone", "1"},
        {"TTS_Speaker", "cmn-latn-pinyin"}, {"TTS_Rate", "0"}, {"TTS_txtVolume", "100"}, {"TTS_BG_Music", ""},
        {"TTS_Index", "1"}, {"TTS_Delay", "0"}, {"TTS_Switch", "开"}};
    for (const auto& [key, value] : keys)
        day.writeIni(QStringLiteral("【TTS】.ini"), QStringLiteral("TTS1"), key, value);
    // %Time in the text is filled in when spoken; at 10:00 it reads 早上10:00.
    writeGb18030Text(day.file(QStringLiteral("整点通知.ini")), QStringLiteral("现在是%Time\n"));
    // The prompt tone lasts 1.5 simulated seconds.
    day.durations.insert(day.file(QStringLiteral("TONE.wav")), 1.5);

    Station& station = day.loadAt(QTime(9, 58));
    station.mainPlayer().setURL(day.media(QStringLiteral("music.mp3"), 3600));
    station.mainVolume().moveSlider(60);
    day.runTo(QTime(9, 59, 59));
    // Events before 09:59:59 are dropped, so the story starts at the task.
    day.events.clear();
    day.runTo(QTime(10, 1, 30));

    QStringList story;
    for (const auto& e : day.events) {
        if (e.kind == "tone" || e.kind == "speech_end")
            story << e.kind;
        else if (e.kind == "speak")
            story << "speak " + e.fields.value("text").toString();
        else if (e.kind == "volume" && e.fields.value("player") == "wmpPlay")
            story << "main " + QString::number(e.fields.value("value").toInt());
    }
    // Muted for the tone, the current music at the background volume under the speech, then
    // one unit at a time back to 60.
    QStringList expected{"main 0", "tone", "main 10", "speak 现在是早上10:00", "speech_end"};
    // The volume comes back in 50 steps, from 11 to 60.
    for (int v = 11; v <= 60; ++v)
        expected << "main " + QString::number(v);
    EXPECT_EQ(story, expected);
    EXPECT_EQ(station.mainVolume().sliderValue(), 60);
    EXPECT_FALSE(station.speech().busy());
}

} // namespace
} // namespace tov
