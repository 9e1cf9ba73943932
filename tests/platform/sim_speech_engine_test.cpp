/*
 * Tests SimSpeechEngine, a SpeechEngine whose timing comes from a SimClock. The fixture logs
 * started, ended and word signals as what@ms relative to startMs, which looping tests reset so
 * each case reads from zero. Text is timed by its character count at the rate in force when speak
 * is called; file names are timed from a WAVE header built by writeWave. The cases cover queuing
 * and purging, stop, pause and resume, and speaking again from an ended handler. They also cover
 * unreadable files, saving, voices and volume.
 */
#include "platform/sim_clock.h"
#include "platform/sim_speech_engine.h"
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

using tov::platform::SimClock;
using tov::platform::SimSpeechEngine;
using tov::platform::SpeechEngine;

namespace {

const QDateTime kMorning = QDateTime::fromString(QStringLiteral("2026-12-14 09:00:00"), Qt::ISODate);

// What the engine signalled, as "what@ms since the start of the test".
class SimSpeechEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&engine, &SpeechEngine::started, [this] { note(QStringLiteral("started")); });
        QObject::connect(&engine, &SpeechEngine::ended, [this] { note(QStringLiteral("ended")); });
        QObject::connect(&engine, &SpeechEngine::word,
                         [this](int position, int length) { note(QStringLiteral("word %1+%2").arg(position).arg(length)); });
    }

    // Times count from startMs, not from when the clock was built, so each looped case starts at
    // 0.
    void note(const QString& what) { log << QStringLiteral("%1@%2").arg(what).arg(clock.nowMs() - startMs); }

    // A PCM WAVE file whose data chunk claims dataBytes and holds presentBytes.
    QString writeWave(const QString& name, int bytesPerSecond, quint32 dataBytes, int presentBytes) const
    {
        // The explicit length 16 is needed because the literal holds embedded zero bytes for the
        // RIFF size field.
        QByteArray b("RIFF\0\0\0\0WAVEfmt ", 16);
        const auto put32 = [&b](quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); };
        const auto put16 = [&b](quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); };
        // fmt chunk: PCM, mono, sample rate bytesPerSecond/2, byte rate bytesPerSecond, block
        // align 2, 16 bits; the expected lengths follow the byte rate.
        put32(16);
        put16(1);
        put16(1);
        put32(bytesPerSecond / 2);
        put32(bytesPerSecond);
        put16(2);
        put16(16);
        b.append("LIST", 4); // an odd-sized chunk before the data, padded to even
        // A 3-byte LIST chunk occupies 4 bytes with its pad, so reading without padding would miss
        // the data chunk.
        put32(3);
        b.append("abc\0", 4);
        b.append("data", 4);
        // The claimed size may exceed the bytes actually written, to model truncated and streamed
        // files.
        put32(dataBytes);
        b.append(QByteArray(presentBytes, '\x01'));
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return f.fileName();
    }

    QTemporaryDir dir;
    SimClock clock{kMorning};
    // Initialised after clock because members are built in declaration order; engine likewise
    // follows clock.
    qint64 startMs = clock.nowMs();
    SimSpeechEngine engine{clock};
    QStringList log;
};

TEST_F(SimSpeechEngineTest, utteranceStartsAfterTheCallAndSignalsEveryWordOnItsCharacter)
{
    engine.speak(QStringLiteral("ab 中文, 7"), SpeechEngine::kDefaultFlags);
    // Nothing is signalled during the call itself; started comes only when the clock runs, though
    // speaking() is already true.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(engine.speaking());
    // Each Chinese character is its own word while spaces and the comma are skipped, so words
    // start at characters 0, 3, 4 and 7, that is 0, 750, 1000 and 1750 ms.
    clock.advanceBy(10'000);
    // 250 ms per character, 8 characters.
    EXPECT_EQ(log, (QStringList{"started@0", "word 0+2@0", "word 3+1@750", "word 4+1@1000", "word 7+1@1750",
                                "ended@2000"}));
    EXPECT_FALSE(engine.speaking());
}

TEST_F(SimSpeechEngineTest, rateAtTheMomentOfSpeakingSetsTheLength)
{
    struct Case {
        int rate;
        qint64 lengthMs; // of 10 characters
    };
    // At rate 0, 10 characters take 2500 ms; rates -20 and 9 give the same lengths as -7 and 4.
    for (const Case c : {Case{0, 2500}, Case{-7, 5394}, Case{4, 1611}, Case{-20, 5394}, Case{9, 1611}}) {
        SCOPED_TRACE(c.rate);
        log.clear();
        startMs = clock.nowMs();
        engine.setRate(c.rate);
        engine.speak(QStringLiteral("0123456789"), SpeechEngine::kDefaultFlags);
        engine.setRate(0); // for the next utterance only
        clock.advanceBy(10'000);
        EXPECT_EQ(log.last(), QStringLiteral("ended@%1").arg(c.lengthMs));
    }
}

TEST_F(SimSpeechEngineTest, utterancesQueueUpAndPurgeEndsTheOneUnderWayAndDropsTheQueue)
{
    engine.speak(QStringLiteral("one"), SpeechEngine::Async);
    engine.speak(QStringLiteral("two"), SpeechEngine::Async);
    clock.advanceBy(1000);
    // Async queues: two starts as soon as one ends at 3 × 250 = 750 ms.
    EXPECT_EQ(log, (QStringList{"started@0", "word 0+3@0", "ended@750", "started@750", "word 0+3@750"}));

    log.clear();
    engine.speak(QStringLiteral("three"), SpeechEngine::Async);
    // Without Async, speak at 1000 ms ends two at once and drops three, so four runs alone: 4
    // characters ending at 2000.
    engine.speak(QStringLiteral("four"), SpeechEngine::kDefaultFlags);
    clock.advanceBy(5000);
    EXPECT_EQ(log, (QStringList{"ended@1000", "started@1000", "word 0+4@1000", "ended@2000"}));
}

TEST_F(SimSpeechEngineTest, stopEndsTheUtteranceAndLeavesTheEngineIdle)
{
    engine.speak(QStringLiteral("long text here"), SpeechEngine::kDefaultFlags);
    clock.advanceBy(300);
    // Stopping at 300 ms ends the utterance at 300 ms, but the signal waits for the clock to run.
    engine.stop();
    EXPECT_TRUE(engine.speaking()) << "ended comes after the call";
    clock.advanceBy(5000);
    EXPECT_EQ(log, (QStringList{"started@0", "word 0+4@0", "ended@300"}));
    EXPECT_FALSE(engine.speaking());

    log.clear();
    engine.stop(); // idle: nothing to end
    clock.advanceBy(1000);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SimSpeechEngineTest, pauseHaltsTheTimelineUntilResume)
{
    engine.speak(QStringLiteral("ab cd"), SpeechEngine::kDefaultFlags);
    clock.advanceBy(500);
    engine.pause();
    // While paused, 3000 ms pass with no signals.
    clock.advanceBy(3000);
    EXPECT_EQ(log, (QStringList{"started@0", "word 0+2@0"}));
    engine.resume();
    clock.advanceBy(3000);
    // Paused at 500 and resumed at 3500, the timeline shifts by 3000 ms: the word due at 750 comes
    // at 3750 and the end due at 1250 at 4250.
    EXPECT_EQ(log, (QStringList{"started@0", "word 0+2@0", "word 3+2@3750", "ended@4250"}));
}

TEST_F(SimSpeechEngineTest, aPausedEngineStartsNothingButStillEndsWhatIsPurged)
{
    // Speaking while paused holds the utterance; it starts only at resume, at 1000 ms.
    engine.pause();
    engine.speak(QStringLiteral("ab"), SpeechEngine::kDefaultFlags);
    clock.advanceBy(1000);
    EXPECT_TRUE(log.isEmpty());
    engine.resume();
    clock.advanceBy(100);
    engine.pause();
    // Stop still ends the utterance while paused, at 1100 ms.
    engine.stop();
    clock.advanceBy(1000);
    EXPECT_EQ(log, (QStringList{"started@1000", "word 0+2@1000", "ended@1100"}));
}

TEST_F(SimSpeechEngineTest, handlersMaySpeakAgainFromTheEndOfAnUtterance)
{
    int rounds = 0;
    // The handler speaks again until rounds reaches 3: x ends at 250, then again (5 characters,
    // 1250 ms) ends at 1500 and at 2750.
    QObject::connect(&engine, &SpeechEngine::ended, [&] {
        if (++rounds < 3)
            engine.speak(QStringLiteral("again"), SpeechEngine::kDefaultFlags);
    });
    engine.speak(QStringLiteral("x"), SpeechEngine::kDefaultFlags);
    clock.advanceBy(10'000);
    EXPECT_EQ(log.filter(QStringLiteral("ended")), (QStringList{"ended@250", "ended@1500", "ended@2750"}));
}

TEST_F(SimSpeechEngineTest, aWaveFileLastsWhatItsHeaderSaysAndHasNoWords)
{
    struct Case {
        const char* name;
        quint32 claimed;
        int present;
        qint64 lengthMs;
    };
    // 32000 bytes a second.
    for (const Case c : {Case{"whole.wav", 48'000, 48'000, 1500}, Case{"cut.wav", 1'000'000, 16'000, 500},
                         Case{"streamed.wav", 0xFFFFFFFF, 3200, 100}}) {
        // At 32000 bytes a second, the length follows the claimed size unless fewer bytes are
        // present: 48000 gives 1500 ms, 16000 present of a million gives 500 ms, and 3200 present
        // under an all-ones size gives 100 ms.
        SCOPED_TRACE(c.name);
        log.clear();
        startMs = clock.nowMs();
        // IsFileName makes the text a path to play; files produce no word signals.
        engine.speak(writeWave(c.name, 32'000, c.claimed, c.present), SpeechEngine::kDefaultFlags | SpeechEngine::IsFileName);
        clock.advanceBy(5000);
        EXPECT_EQ(log, (QStringList{"started@0", QStringLiteral("ended@%1").arg(c.lengthMs)}));
    }
}

TEST_F(SimSpeechEngineTest, anUnreadableFilePlaysTheFixedTime)
{
    QFile text(dir.filePath("notes.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a wave file at all");
    text.close();
    // A file without a WAVE header and a missing file both play for kUnreadableFileMs.
    for (const QString& path : {text.fileName(), dir.filePath("missing.wav")}) {
        SCOPED_TRACE(path.toStdString());
        log.clear();
        startMs = clock.nowMs();
        engine.speak(path, SpeechEngine::kDefaultFlags | SpeechEngine::IsFileName);
        clock.advanceBy(5000);
        EXPECT_EQ(log, (QStringList{"started@0", QStringLiteral("ended@%1").arg(SimSpeechEngine::kUnreadableFileMs)}));
    }
}

TEST_F(SimSpeechEngineTest, savingSucceedsOnlyWhereTheFileCanBeWrittenAndWritesNothing)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    struct Case {
        QString path;
        bool ok;
    };
    for (const Case& c : {Case{dir.filePath("new.wav"), true}, Case{dir.filePath("sub"), false},
                          Case{dir.filePath("no/such/folder/a.wav"), false}}) {
        SCOPED_TRACE(c.path.toStdString());
        // An empty result means success; a folder path or a path in missing folders fails.
        EXPECT_EQ(engine.saveToWave(QStringLiteral("你好"), c.path).isEmpty(), c.ok);
    }
    // Even the successful save creates no file and signals nothing.
    EXPECT_FALSE(QFile::exists(dir.filePath("new.wav")));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SimSpeechEngineTest, voicesAreChosenByTheirDescription)
{
    EXPECT_TRUE(engine.voiceDescriptions().contains("cmn-latn-pinyin"));
    EXPECT_TRUE(engine.voiceDescriptions().contains("yue"));
    // Voices match whole descriptions; a prefix of a listed one is not accepted.
    EXPECT_FALSE(engine.voiceDescriptions().contains("cmn"));
    EXPECT_EQ(engine.voice(), "cmn-latn-pinyin");
    EXPECT_TRUE(engine.setVoice("yue"));
    // An unknown voice is refused and the current one stays set.
    EXPECT_FALSE(engine.setVoice("VW Hui"));
    EXPECT_EQ(engine.voice(), "yue");

    // With an empty voice list there is no current voice and none can be chosen.
    SimSpeechEngine bare(clock, {});
    EXPECT_EQ(bare.voice(), QString());
    EXPECT_FALSE(bare.setVoice("yue"));
}

TEST_F(SimSpeechEngineTest, volumeIsKeptWithinItsRange)
{
    // Volume is clamped to 0 to 100.
    for (const auto& [given, kept] : {std::pair{-5, 0}, {0, 0}, {55, 55}, {100, 100}, {250, 100}}) {
        engine.setVolume(given);
        EXPECT_EQ(engine.volume(), kept) << given;
    }
}

} // namespace
