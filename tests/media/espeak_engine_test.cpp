#include "media/espeak_engine.h"
#include "media/loudness_meter.h"
#include "media/speech_loudness.h"
#include "media/wave_file.h"
#include "platform/real_clock.h"

#include "tests/media/wav_levels.h"
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <sndfile.h>

#include <cmath>
#include <functional>
#include <memory>

using tov::EspeakEngine;
using tov::platform::SpeechEngine;

namespace {

const QString kChime = QStringLiteral("现在是北京时间,10:00整");
const QString kNotice = QStringLiteral("各位顾客请注意，本店将于十分钟后停止营业，请您抓紧时间选购商品，谢谢您的光临。");

// What the engine signalled, in order.
struct Event {
    QString kind; // "started", "word", "ended"
    int position = 0;
    int length = 0;
};

// A real engine whose sound goes to a WAVE file.
class EspeakEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine = std::make_unique<EspeakEngine>(clock, tov::MpvOptions{"null", "pcm", capture()});
        ASSERT_EQ(engine->initializationError(), QString());
        QObject::connect(engine.get(), &SpeechEngine::started, [this] { events.push_back({"started"}); });
        QObject::connect(engine.get(), &SpeechEngine::ended, [this] { events.push_back({"ended"}); });
        QObject::connect(engine.get(), &SpeechEngine::word,
                         [this](int position, int length) { events.push_back({"word", position, length}); });
    }

    QString capture() const { return dir.filePath("heard.wav"); }

    int count(const QString& kind) const
    {
        return int(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind; }));
    }

    // Runs the event loop until done holds; false when it does not within a generous limit.
    static bool waitUntil(const std::function<bool()>& done)
    {
        QDeadlineTimer limit(30'000);
        while (!done() && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return done();
    }

    // The sound is complete once mpv has closed its output.
    WavLevels heard()
    {
        engine.reset();
        return readWavLevels(capture());
    }

    QTemporaryDir dir;
    tov::platform::RealClock clock;
    std::unique_ptr<EspeakEngine> engine;
    std::vector<Event> events;
};

TEST_F(EspeakEngineTest, offersItsVoicesByLanguageNameWithoutThePlainMandarinOne)
{
    QStringList voices = engine->voiceDescriptions();
    EXPECT_TRUE(voices.contains("cmn-latn-pinyin"));
    EXPECT_TRUE(voices.contains("yue"));
    EXPECT_FALSE(voices.contains("cmn"));
    EXPECT_EQ(engine->voice(), "cmn-latn-pinyin");
    EXPECT_FALSE(engine->setVoice("VW Hui"));
    EXPECT_EQ(engine->voice(), "cmn-latn-pinyin");
    EXPECT_EQ(voices.removeDuplicates(), 0) << "descriptions tell the voices apart";
}

TEST_F(EspeakEngineTest, speaksTheHourChimeInMandarinWithWordsOfTheOriginalText)
{
    engine->speak(kChime, SpeechEngine::kDefaultFlags);
    EXPECT_TRUE(events.empty()) << "nothing is signalled inside speak()";
    ASSERT_TRUE(waitUntil([&] { return count("ended") == 1; }));

    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().kind, "started");
    EXPECT_EQ(events.back().kind, "ended");
    int previous = -1;
    bool timeRead = false;
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
        const Event& w = events[i];
        ASSERT_EQ(w.kind, "word");
        EXPECT_GE(w.position, previous);
        EXPECT_GE(w.length, 1);
        EXPECT_LE(w.position + w.length, kChime.size());
        previous = w.position;
        // The time is read as Chinese words, and they select the time as it is written.
        timeRead |= w.position == kChime.indexOf("10:00") && w.length >= 5;
    }
    EXPECT_TRUE(timeRead);
    EXPECT_GE(count("word"), 10);
    EXPECT_FALSE(engine->speaking());

    const WavLevels sound = heard();
    ASSERT_EQ(sound.channels, 2);
    EXPECT_GT(sound.seconds, 1.5);
    EXPECT_LT(sound.seconds, 8.0);
    EXPECT_GT(sound.rms.at(0), 0.02);
}

TEST_F(EspeakEngineTest, purgeEndsTheUtteranceUnderWayAndTheNextOneSpeaks)
{
    const QString longText = kChime.repeated(6);
    engine->speak(longText, SpeechEngine::kDefaultFlags);
    ASSERT_TRUE(waitUntil([&] { return count("started") == 1; }));
    engine->speak(QStringLiteral("你好"), SpeechEngine::kDefaultFlags);
    ASSERT_TRUE(waitUntil([&] { return count("ended") == 2; }));

    const auto secondStart = std::find_if(events.begin() + 1, events.end(), [](const Event& e) { return e.kind == "started"; });
    ASSERT_NE(secondStart, events.end());
    EXPECT_EQ((secondStart - 1)->kind, "ended") << "the purged utterance ends before the next starts";
    for (auto e = secondStart + 1; e + 1 != events.end(); ++e) {
        ASSERT_EQ(e->kind, "word");
        EXPECT_LE(e->position + e->length, 2);
    }
    EXPECT_EQ(events.back().kind, "ended");
}

TEST_F(EspeakEngineTest, stopWhileSynthesisingEndsAtOnceAndLeavesTheEngineIdle)
{
    engine->speak(kChime.repeated(20), SpeechEngine::kDefaultFlags);
    ASSERT_TRUE(waitUntil([&] { return count("started") == 1; }));
    engine->stop();
    EXPECT_TRUE(engine->speaking()) << "ended is still to come";
    ASSERT_TRUE(waitUntil([&] { return count("ended") == 1; }));
    EXPECT_FALSE(engine->speaking());
    // Nothing of the dropped utterance follows.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(events.back().kind, "ended");
    EXPECT_EQ(count("started"), 1);
}

TEST_F(EspeakEngineTest, aWaveFileIsPlayedInsteadOfSpoken)
{
    tov::Pcm pcm;
    pcm.rate = 22050;
    for (int i = 0; i < 22050; ++i)
        pcm.samples.push_back(qint16(8000 * std::sin(2 * M_PI * 440 * i / 22050.0)));
    const QString file = dir.filePath("prompt.wav");
    ASSERT_EQ(tov::writeMonoWave(file, pcm), QString());

    engine->speak(file, SpeechEngine::kDefaultFlags | SpeechEngine::IsFileName);
    ASSERT_TRUE(waitUntil([&] { return count("ended") == 1; }));
    EXPECT_EQ(count("word"), 0);
    const WavLevels sound = heard();
    EXPECT_NEAR(sound.seconds, 1.0, 0.2);
    EXPECT_GT(sound.rms.at(0), 0.05);
}

TEST_F(EspeakEngineTest, aMissingWaveFileEndsWithoutSound)
{
    engine->speak(dir.filePath("missing.wav"), SpeechEngine::kDefaultFlags | SpeechEngine::IsFileName);
    ASSERT_TRUE(waitUntil([&] { return count("ended") == 1; }));
    EXPECT_EQ(count("started"), 1);
}

TEST_F(EspeakEngineTest, savesTheSpeechAsSixteenKilohertzStereo)
{
    const QString path = dir.filePath("saved.wav");
    ASSERT_EQ(engine->saveToWave(kChime, path), QString());
    EXPECT_TRUE(events.empty()) << "saving is not speaking";

    SF_INFO info{};
    SNDFILE* f = sf_open(path.toLocal8Bit().constData(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    sf_close(f);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.samplerate, 16000);
    EXPECT_EQ(info.channels, 2);
    const WavLevels saved = readWavLevels(path);
    EXPECT_GT(saved.seconds, 1.5);
    EXPECT_LT(saved.seconds, 8.0);
    EXPECT_GT(saved.rms.at(0), 0.02);

    EXPECT_NE(engine->saveToWave(kChime, dir.filePath("no/such/folder/a.wav")), QString());
}

TEST_F(EspeakEngineTest, rateAndVolumeShapeTheNextSpeech)
{
    const auto save = [&](int rate, int volume) {
        engine->setRate(rate);
        engine->setVolume(volume);
        const QString path = dir.filePath(QStringLiteral("r%1v%2.wav").arg(rate).arg(volume));
        EXPECT_EQ(engine->saveToWave(kChime, path), QString());
        return readWavLevels(path);
    };
    const WavLevels normal = save(0, 100);
    const WavLevels slow = save(-7, 100);
    const WavLevels fast = save(4, 100);
    const WavLevels quiet = save(0, 20);
    EXPECT_GT(slow.seconds, normal.seconds * 1.5);
    EXPECT_LT(fast.seconds, normal.seconds / 1.2);
    EXPECT_LT(quiet.rms.at(0), normal.rms.at(0) / 3);
    EXPECT_GT(quiet.rms.at(0), 0);
}

// Speech is measured once per voice and rate, on the worker, without holding up the caller: the
// first question finds nothing, a later one the level of full-volume speech. Spoken at the gain
// that evens it, other words of the voice are heard at the evened level (the mono measurement
// holds for the stereo sound), and the gain is the whole difference to the same words spoken
// without it.
TEST_F(EspeakEngineTest, speechIsMeasuredPerVoiceAndRateAndHeardAtTheTarget)
{
    EXPECT_FALSE(engine->speechLevel().has_value());
    ASSERT_TRUE(waitUntil([&] { return engine->speechLevel().has_value(); }));
    const tov::platform::LoudnessLevel level = *engine->speechLevel();
    EXPECT_GT(level.integratedLufs, -40);
    EXPECT_LT(level.integratedLufs, -5);
    EXPECT_LT(level.truePeakDbtp, 1);
    engine->setRate(3);
    EXPECT_FALSE(engine->speechLevel().has_value()) << "another rate is measured of its own";
    engine->setRate(0);

    const double gain = tov::platform::evenedGainDb(level, -18);
    engine->setGain(gain);
    engine->speak(kNotice, SpeechEngine::kDefaultFlags);
    ASSERT_TRUE(waitUntil([&] { return count("ended") == 1; }));
    const WavLevels evened = heard();
    const auto heardLevel = tov::measureFileLoudness(capture());
    ASSERT_TRUE(heardLevel.has_value());
    // At -18 LUFS full-volume speech is held back by its peaks: heard where the gain can bring it.
    EXPECT_NEAR(heardLevel->integratedLufs, level.integratedLufs + gain, 1);

    const QString plainCapture = dir.filePath(QStringLiteral("plain.wav"));
    engine = std::make_unique<EspeakEngine>(clock, tov::MpvOptions{"null", "pcm", plainCapture});
    bool ended = false;
    QObject::connect(engine.get(), &SpeechEngine::ended, [&ended] { ended = true; });
    engine->speak(kNotice, SpeechEngine::kDefaultFlags);
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    engine.reset();
    const WavLevels plain = readWavLevels(plainCapture);
    ASSERT_GT(plain.rms.at(0), 0);
    EXPECT_NEAR(20 * std::log10(evened.rms.at(0) / plain.rms.at(0)), gain, 0.3);
}

} // namespace

// A run without an engine measures with a worker of its own, the same way: a voice espeak-ng
// has gives a level, one it lacks none.
TEST(SpeechLevelsAtOnce, measuresTheVoicesEspeakHas)
{
    tov::SpeechLevelsAtOnce levels;
    const auto mandarin = levels.levelOf(QStringLiteral("cmn-latn-pinyin"), 0);
    ASSERT_TRUE(mandarin.has_value());
    EXPECT_GT(mandarin->integratedLufs, -40);
    EXPECT_LT(mandarin->integratedLufs, -5);
    EXPECT_FALSE(levels.levelOf(QStringLiteral("no such voice"), 0).has_value());
}

// The sound streams into the player block by block: a long text is heard whole, as long as
// the same text saved to a file, however the blocks fall.
TEST_F(EspeakEngineTest, aLongTextStreamsIntoThePlayerAndIsHeardWhole)
{
    const QString longText = kChime.repeated(40);
    const QString saved = dir.filePath("whole.wav");
    ASSERT_EQ(engine->saveToWave(longText, saved), QString());
    engine->speak(longText, SpeechEngine::kDefaultFlags);
    ASSERT_TRUE(waitUntil([&] { return count("ended") == 1; }));
    const auto lastWord = std::find_if(events.rbegin(), events.rend(), [](const Event& e) { return e.kind == "word"; });
    ASSERT_NE(lastWord, events.rend());
    EXPECT_GT(lastWord->position, longText.size() - kChime.size()) << "the words reach the last sentence";
    EXPECT_NEAR(heard().seconds, readWavLevels(saved).seconds, 0.1);
}

// A paused sound stops taking the stream, and its synthesis waits for room; saving another
// text meanwhile must not wait for the pause to end.
TEST_F(EspeakEngineTest, savingWhileALongTextIsPausedDoesNotWaitForTheSound)
{
    engine->speak(kChime.repeated(40), SpeechEngine::kDefaultFlags);
    ASSERT_TRUE(waitUntil([&] { return count("word") >= 1; }));
    engine->pause();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 300); // the stream fills up
    EXPECT_EQ(engine->saveToWave(kChime, dir.filePath("meanwhile.wav")), QString());
    EXPECT_GT(readWavLevels(dir.filePath("meanwhile.wav")).seconds, 1.5);
    engine->resume();
    engine->stop();
    ASSERT_TRUE(waitUntil([&] { return count("ended") == 1; }));
}
