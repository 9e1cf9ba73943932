#include "tests/speech/speech_output_fixture.h"

#include "station/loudness_evening.h"
#include "tests/station/known_levels.h"

using namespace tov;
using tov::testing::SpeechOutputTest;

namespace {

// The speech output with loudness evening on, at -18 LUFS.
class SpeechLoudnessTest : public SpeechOutputTest {
protected:
    SpeechLoudnessTest()
    {
        evening.setOn(true);
        evening.setTargetLufs(-18);
        output = std::make_unique<SpeechOutput>(SpeechOutput::Uses{clock, trace, dialogs, engine, players, *mainVolume,
                                                                    status, *fields,
                                                                    dir.filePath(QStringLiteral("TONE.wav")), &evening});
    }

    platform::SimPlayer& bed() { return *output->findChild<platform::SimPlayer*>(SpeechOutput::kBackgroundPlayer); }

    tov::testing::KnownLevels files;
    LoudnessEvening evening{&files};
};

// Speech is brought to the target from its voice's and rate's level, within the peak limit; a
// voice not measured yet speaks at 0; with the option off the speak event has no gain.
TEST_F(SpeechLoudnessTest, speechIsSpokenAtTheTargetOfItsVoiceAndRate)
{
    const QString mandarin = platform::SimSpeechEngine::defaultVoices().at(0);
    const QString cantonese = platform::SimSpeechEngine::defaultVoices().at(1);
    engine.setSpeechLevels([&](const QString& voice, int rate) -> std::optional<platform::LoudnessLevel> {
        if (voice == mandarin)
            return rate == 0 ? platform::LoudnessLevel{-24, -8} : platform::LoudnessLevel{-21, -3};
        return std::nullopt;
    });
    const struct {
        const char* what;
        QString voice;
        int rate;
        bool on;
        double gain;
        std::optional<double> shown;
    } cases[] = {
        {"quiet voice", mandarin, 0, true, 6, 6.0},
        {"faster, peak limit wins", mandarin, 3, true, 2, 2.0},
        {"not measured", cantonese, 0, true, 0, 0.0},
        {"option off", mandarin, 0, false, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        evening.setOn(c.on);
        engine.setGain(9); // what the utterance before left
        ASSERT_TRUE(fields->selectVoice(c.voice));
        fields->setRate(c.rate);
        events.clear();
        speak(QStringLiteral("请注意"));
        clock.advanceBy(10000);

        EXPECT_DOUBLE_EQ(engine.gain(), c.gain);
        const auto speaks = eventsOf(QStringLiteral("speak"));
        ASSERT_EQ(speaks.size(), 1);
        EXPECT_EQ(speaks[0].fields.contains(QStringLiteral("gain")), c.shown.has_value());
        if (c.shown)
            EXPECT_EQ(speaks[0].fields.value(QStringLiteral("gain")).toDouble(), *c.shown);
    }
}

// The music bed under speech is evened as a file; its own volume then ducks it as before. The
// tone after it plays at its own level.
TEST_F(SpeechLoudnessTest, theMusicBedIsEvenedAndKeepsItsVolume)
{
    const QString music = media(QStringLiteral("bed.mp3"), 600);
    files.levels[music] = {-10, -2};
    fields->setBackgroundPath(music);
    fields->setBackgroundVolume(20);
    speak(QStringLiteral("请注意"));
    clock.advanceBy(500);
    EXPECT_DOUBLE_EQ(bed().gain(), -8);
    EXPECT_EQ(bed().volume(), 20);
    EXPECT_EQ(bed().URL(), music);

    media(QStringLiteral("TONE.wav"), 1);
    output->playTone();
    EXPECT_DOUBLE_EQ(bed().gain(), 0);
}

} // namespace
