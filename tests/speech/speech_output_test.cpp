/*
 * Tests SpeechOutput and SpeechFileCommands on the simulated fixture. They cover repetitions, the
 * tone that precedes speech, the lowering of the main music and its stepwise rise, background
 * music, queued announcements and how the text is prepared. Each test calls speak() or a file
 * command, advances the simulated clock, and then checks traced events, player volumes, field
 * contents and dialog messages. Cases that loop inside one test share one fixture and one clock,
 * so they clear events, reset files or restore the slider before each case.
 */
#include "tests/speech/speech_output_fixture.h"

#include "store/text_file.h"
#include "tests/qt_printers.h"

#include <QDir>
#include <QSignalSpy>

using namespace tov;
using tov::testing::SpeechOutputTest;
using platform::MediaPlayer;

namespace {

// Collects the "repeat" field of each speak event in order; three repetitions give {0, 1, 2}.
QList<int> repeatsOf(const QList<SpeechOutputTest::Event>& speaks)
{
    QList<int> repeats;
    for (const auto& e : speaks)
        repeats.append(e.fields.value("repeat").toInt());
    return repeats;
}

TEST_F(SpeechOutputTest, repeatCountSpeaksThatOftenWithToneAndVolumeSaveOnlyBeforeTheFirst)
{
    media(QStringLiteral("TONE.wav"), 1);
    const struct {
        int count;
        QList<int> repeats;
    } cases[] = {{3, {0, 1, 2}}, {1, {0}}, {0, {0}}};
    for (const auto& c : cases) {
        events.clear();
        speak(QStringLiteral("请注意"), c.count);
        // At 1500 ms the announcement is still under way, so the restore volume set here replaces
        // the saved 50.
        clock.advanceBy(1500);
        // A media task starting during the announcement leaves its volume to be given back.
        mainVolume->setRestoreVolume(70);
        clock.advanceBy(20000);

        EXPECT_EQ(repeatsOf(eventsOf("speak")), c.repeats) << "count " << c.count;
        EXPECT_EQ(eventsOf("speech_end").size(), c.repeats.size()) << "count " << c.count;
        // Exactly one tone per case, whatever the count: only the first repetition gets it.
        EXPECT_EQ(eventsOf("tone").size(), 1) << "count " << c.count;
        EXPECT_EQ(mainPlayer->volume(), 70) << "count " << c.count;
        EXPECT_EQ(mainVolume->sliderValue(), 70) << "count " << c.count;
        EXPECT_FALSE(output->endTimerRunning());
        // Puts the slider back to 50 so the next case starts from the fixture's volume.
        mainVolume->moveSlider(50);
    }
}

TEST_F(SpeechOutputTest, mainMusicPlaysAtTheBackgroundVolumeAndRisesBackStepByStep)
{
    fields->setBackgroundVolume(10);
    status.set(StatusLine::kSpeech, QStringLiteral("播音任务 19:03,通知"));
    // The tone is off by default, so speech starts at once; "你好" lasts half a second.
    speak(QStringLiteral("你好")); // half a second
    clock.advanceBy(400);
    EXPECT_TRUE(output->speaking());
    EXPECT_EQ(mainPlayer->volume(), 10);

    clock.advanceBy(2600); // the end-of-speech timer's first tick
    EXPECT_TRUE(output->endTimerRunning()) << "the rise belongs to the end of the announcement";
    EXPECT_EQ(status.text(StatusLine::kSpeech), QStringLiteral("播音任务 19:03,通知"));
    clock.advanceBy(5000);

    // The music is first set to 0, then to the background 10, then rises one by one from 11 back
    // to the slider's 50: 42 volume events in all.
    QList<int> expected{0, 10};
    for (int v = 11; v <= 50; ++v)
        expected.append(v);
    EXPECT_EQ(mainVolumes(), expected);
    const auto steps = eventsOf("volume", "wmpPlay");
    // The first rise step, to 11, comes one step after the tick at 3000 ms, not at the tick
    // itself.
    EXPECT_EQ(steps[2].atMs, 3000 + SpeechOutput::kRiseStepMs);
    for (int i = 3; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].atMs - steps[i - 1].atMs, SpeechOutput::kRiseStepMs) << "step to " << expected[i];
    EXPECT_EQ(mainVolume->sliderValue(), 50);
    EXPECT_FALSE(output->endTimerRunning());
    EXPECT_EQ(status.text(StatusLine::kSpeech), QString());
}

TEST_F(SpeechOutputTest, aBackgroundVolumeAboveTheSavedOneIsSetBackAtOnce)
{
    fields->setBackgroundVolume(80);
    speak(QStringLiteral("你好"));
    clock.advanceBy(3000);
    // The saved 50 is below 80, so there is no rise: the volume jumps straight back and the end
    // timer stops by the 3000 ms tick.
    EXPECT_EQ(mainVolumes(), (QList<int>{0, 80, 50}));
    EXPECT_FALSE(output->endTimerRunning());
}

TEST_F(SpeechOutputTest, stopDuringTheFirstOfThreeRepetitionsLeavesTheOthersToBeSpoken)
{
    speak(QStringLiteral("现在开始营业，欢迎光临"), 3);
    clock.advanceBy(500);
    ASSERT_TRUE(output->stopEnabled());
    output->stop();
    EXPECT_FALSE(output->speaking());
    EXPECT_FALSE(output->stopEnabled());
    // Stopping ends only the current repetition; the end timer keeps running and starts the
    // remaining ones.
    EXPECT_TRUE(output->endTimerRunning());

    clock.advanceBy(30000);
    EXPECT_EQ(repeatsOf(eventsOf("speak")), (QList<int>{0, 1, 2}));
    // The second repetition starts at 3000 ms, on the end timer's tick, though the first was
    // stopped at 500 ms.
    EXPECT_EQ(eventsOf("speak")[1].atMs, 3000);
    EXPECT_EQ(mainPlayer->volume(), 50);
}

TEST_F(SpeechOutputTest, toneHoldsTheSpeechUntilItStopsOrThreeSecondsHavePassed)
{
    const struct {
        const char* name;
        double toneSeconds; // below 0: no TONE.wav; 0: a file that cannot be played
        bool toneOn;
        int traced;
        qint64 speechAtMs;
    } cases[] = {
        {"short tone", 1.5, true, 1, 1500},
        {"tone that does not stop", 10, true, 1, SpeechOutput::kToneWaitMs},
        {"broken tone", 0, true, 1, 0},
        {"missing tone", -1, true, 0, 0},
        {"tone switched off", 1.5, false, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case builds its own TONE.wav and lengths from scratch, so nothing carries over from
        // the case before.
        QFile::remove(dir.filePath("TONE.wav"));
        lengths.clear();
        if (c.toneSeconds >= 0)
            media(QStringLiteral("TONE.wav"), c.toneSeconds);
        fields->setToneOn(c.toneOn);
        events.clear();
        // Cases share one clock, so the speech time is measured from this case's start.
        const qint64 start = nowMs();

        speak(QStringLiteral("请注意"));
        clock.advanceBy(10000);

        EXPECT_EQ(eventsOf("tone").size(), c.traced) << c.name;
        ASSERT_EQ(eventsOf("speak").size(), 1) << c.name;
        EXPECT_EQ(eventsOf("speak")[0].atMs - start, c.speechAtMs) << c.name;
        EXPECT_EQ(mainPlayer->volume(), 50) << c.name;
    }
}

TEST_F(SpeechOutputTest, toneAndBackgroundMusicPlayAtTheirOwnVolumes)
{
    media(QStringLiteral("TONE.wav"), 1);
    fields->setSpeechVolume(80);
    fields->setBackgroundVolume(30);
    fields->setBackgroundPath(media(QStringLiteral("bed.mp3"), 7));
    // 38 characters at a quarter second each give 9.5 s of speech after the 1 s tone.
    speak(QString(38, QChar(u'播'))); // from 1 s, after the tone, until 10.5 s

    clock.advanceBy(500);
    EXPECT_EQ(output->backgroundPlayState(), MediaPlayer::Playing);
    clock.advanceBy(1000);
    QList<int> bg;
    for (const auto& e : eventsOf("volume", SpeechOutput::kBackgroundPlayer))
        bg.append(e.fields.value("value").toInt());
    // The background player is traced first at the speech volume 80, then at its own 30.
    EXPECT_EQ(bg, (QList<int>{80, 30}));
    // While background music plays, the main music is at 0 instead of at the background volume.
    EXPECT_EQ(mainPlayer->volume(), 0);

    clock.advanceBy(7000); // 8.5 s: past the end of the music's first pass at 8 s
    EXPECT_EQ(output->backgroundPlayState(), MediaPlayer::Playing) << "loops under the speech";
    clock.advanceBy(4000); // 12.5 s: the speech has ended, the end-of-speech timer not yet ticked
    EXPECT_FALSE(output->speaking());
    EXPECT_EQ(output->backgroundPlayState(), MediaPlayer::Playing);
    clock.advanceBy(1000); // 13.5 s: its tick at 13 s stopped the music
    // The music is stopped by the end timer's tick, not when the speech itself ends.
    EXPECT_EQ(output->backgroundPlayState(), MediaPlayer::Stopped);
    clock.advanceBy(5000);
    EXPECT_EQ(mainPlayer->volume(), 50);
    EXPECT_FALSE(fields->backgroundPathWrong());
}

TEST_F(SpeechOutputTest, backgroundMusicThatCannotPlayIsStoppedAndTheSpeechGoesOn)
{
    fields->setBackgroundVolume(30);
    fields->setBackgroundPath(media(QStringLiteral("broken.mp3"), 0));
    speak(QString(20, QChar(u'播')));
    clock.advanceBy(1000);
    // The broken file has stopped within a second, without holding up the speech.
    EXPECT_EQ(output->backgroundPlayState(), MediaPlayer::Stopped);
    EXPECT_TRUE(output->speaking());
    clock.advanceBy(6000);
    EXPECT_EQ(output->backgroundPlayState(), MediaPlayer::Stopped) << "no loop of a broken file";
}

TEST_F(SpeechOutputTest, missingBackgroundFileIsShownWrongAndTheMusicGoesOnQuietly)
{
    fields->setBackgroundVolume(20);
    fields->setBackgroundPath(dir.filePath("gone.mp3"));
    speak(QStringLiteral("请注意"));
    clock.advanceBy(100);
    EXPECT_TRUE(fields->backgroundPathWrong());
    // Only the wrong flag is set; the path in the field is left unchanged.
    EXPECT_EQ(fields->backgroundPath(), dir.filePath("gone.mp3")) << "the path itself is kept";
    EXPECT_EQ(eventsOf("speak").size(), 1);
    // Without background music, the main music plays at the background volume of 20.
    EXPECT_EQ(mainPlayer->volume(), 20);
    EXPECT_NE(output->backgroundPlayState(), MediaPlayer::Playing);
}

TEST_F(SpeechOutputTest, queuedAnnouncementKeepsTheMusicLoweredUntilTheLastOneEnds)
{
    bool queued = true;
    int rulesApplied = 0;
    // While this returns true, the end of an announcement keeps the music lowered and does not
    // call the end-of-announcement callback.
    output->setQueuedAnnouncementDue([&] { return queued; });
    output->setEndOfAnnouncement([&] { ++rulesApplied; });
    media(QStringLiteral("TONE.wav"), 1);
    fields->setBackgroundVolume(10);
    speak(QStringLiteral("第一条"));
    clock.advanceBy(4000 + 100); // tone, speech, the first tick

    EXPECT_FALSE(output->endTimerRunning());
    // The counter stays at 1 and the volume stays at 10 while the queued announcement is awaited.
    EXPECT_EQ(output->repeatCounter(), 1);
    EXPECT_EQ(mainPlayer->volume(), 10);
    EXPECT_EQ(rulesApplied, 0);

    // The scheduler chains the queued one a few seconds later.
    queued = false;
    clock.advanceBy(3000);
    speak(QStringLiteral("第二条"));
    clock.advanceBy(100);
    EXPECT_EQ(mainPlayer->volume(), 10);
    clock.advanceBy(10000);

    EXPECT_EQ(eventsOf("tone").size(), 1) << "no tone before a chained announcement";
    // mid(2) skips the 0 and 10 of the first announcement, so any later 0 would mean the music was
    // muted again.
    EXPECT_FALSE(mainVolumes().mid(2).contains(0)) << "the music is not muted again";
    EXPECT_EQ(mainVolumes().last(), 50);
    // The callback runs once, at the end of the last announcement in the chain, and the counter
    // goes back to 0.
    EXPECT_EQ(rulesApplied, 1);
    EXPECT_EQ(output->repeatCounter(), 0);
}

TEST_F(SpeechOutputTest, emptyTextAsksForContentAndSpeaksNothing)
{
    speak(QString());
    clock.advanceBy(5000);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("朗读内容不能为空")});
    EXPECT_TRUE(eventsOf("speak").isEmpty());
    // Empty text stops before the main volume is touched: there is not even a mute.
    EXPECT_TRUE(mainVolumes().isEmpty());
}

TEST_F(SpeechOutputTest, onlyATextThatIsAWavePathPlaysAsAFile)
{
    const QString path = dir.filePath("notice.WAV");
    const struct {
        QString text;
        bool recording;
        QString spoken;
    } cases[] = {
        {path, true, path},
        {QStringLiteral("  \r\n") + path + QStringLiteral("\r\n"), true, path},
        {QStringLiteral("请播放") + path + QStringLiteral("谢谢"), false, QStringLiteral("请播放") + path + QStringLiteral("谢谢")},
        {QStringLiteral("notice.wave"), false, QStringLiteral("notice.wave")},
    };
    for (const auto& c : cases) {
        events.clear();
        // A fresh spy for each case counts only that case's words.
        QSignalSpy words(output.get(), &SpeechOutput::wordReached);
        speak(c.text);
        clock.advanceBy(30000);
        ASSERT_EQ(eventsOf("speak").size(), 1);
        EXPECT_EQ(eventsOf("speak")[0].fields.value("text").toString(), c.spoken);
        EXPECT_EQ(fields->text(), c.spoken);
        const qint64 lasted = eventsOf("speech_end")[0].atMs - eventsOf("speak")[0].atMs;
        if (c.recording) {
            // notice.WAV was never created, so the engine plays it for its unreadable-file time
            // and reports no words.
            EXPECT_EQ(lasted, platform::SimSpeechEngine::kUnreadableFileMs) << "played as a file";
            EXPECT_EQ(words.size(), 0);
        } else {
            EXPECT_EQ(lasted, platform::SimSpeechEngine::textLengthMs(c.spoken, 0)) << c.spoken.toStdString();
            EXPECT_GT(words.size(), 0);
        }
    }
}

TEST_F(SpeechOutputTest, placeholdersAreExpandedInTheTextBoxBeforeSpeaking)
{
    speak(QStringLiteral("现在是%Time，%Week"));
    // Placeholders are expanded from the clock at the moment of speak(), before any time passes,
    // and the expanded text is written back to the box.
    EXPECT_EQ(fields->text(), QStringLiteral("现在是晚上7:03，星期二"));
    // The count is of the expanded text: 3 + 2 + 4 + 1 + 3 = 13 characters.
    EXPECT_EQ(fields->lengthLabel(), QStringLiteral(" 字数:13"));
    clock.advanceBy(100);
    EXPECT_EQ(eventsOf("speak")[0].fields.value("text").toString(), QStringLiteral("现在是晚上7:03，星期二"));
}

TEST_F(SpeechOutputTest, cantoneseVoiceReadsTraditionalCharactersWithPlainPunctuation)
{
    const QString text = QStringLiteral("广播，请注意：谢谢");
    const struct {
        const char* voice;
        QString spoken;
    } cases[] = {{"yue", QStringLiteral("廣播,請注意:謝謝")}, {"cmn-latn-pinyin", text}};
    for (const auto& c : cases) {
        events.clear();
        ASSERT_TRUE(fields->selectVoice(c.voice));
        speak(text);
        clock.advanceBy(10000);
        ASSERT_EQ(eventsOf("speak").size(), 1);
        EXPECT_EQ(eventsOf("speak")[0].fields.value("text").toString(), c.spoken) << c.voice;
        EXPECT_EQ(eventsOf("speak")[0].fields.value("voice").toString(), c.voice);
    }
}

class SpeechOutputWithoutChineseVoice : public SpeechOutputTest {
protected:
    // Only "cmn" and "en-us" are installed, and neither is offered as a voice.
    SpeechOutputWithoutChineseVoice() : SpeechOutputTest({QStringLiteral("cmn"), QStringLiteral("en-us")}) {}
};

TEST_F(SpeechOutputWithoutChineseVoice, speakDoesNothingAtAll)
{
    media(QStringLiteral("TONE.wav"), 1);
    EXPECT_TRUE(fields->offeredVoices().isEmpty());
    speak(QStringLiteral("请注意"));
    clock.advanceBy(10000);
    // Not even the tone or a mute is traced, and no dialog is shown.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(mainPlayer->volume(), 50);
    EXPECT_FALSE(output->endTimerRunning());
}

TEST_F(SpeechOutputTest, operatorFilesGoThroughTheDialogs)
{
    // Import text: the whole file, read in the 8-bit code page, replaces the text box.
    const QString textFile = dir.filePath("notice.txt");
    // writeGb18030Text stores the text in GB18030, which importText must decode back to the same
    // string.
    writeGb18030Text(textFile, QStringLiteral("本店今天营业到晚上十点"));
    dialogs.queueFiles({textFile});
    fileCommands->importText();
    EXPECT_EQ(fields->text(), QStringLiteral("本店今天营业到晚上十点"));

    // Save speech file: success, cancel, and a folder that is not there.
    const struct {
        QStringList chosen;
        QStringList messages;
        int diagnostics;
    } cases[] = {
        {{dir.filePath("out.wav")}, {QStringLiteral("合成语音文件成功保存!")}, 0},
        {{}, {}, 0},
        {{dir.filePath("missing/out.wav")}, {}, 1},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        // Diagnostics are counted as a difference, so those from earlier cases do not matter.
        const qsizetype before = fields->diagnostics().size();
        if (!c.chosen.isEmpty())
            dialogs.queueFiles(c.chosen);
        fileCommands->saveSpeechFile();
        EXPECT_EQ(dialogs.messageTexts(), c.messages);
        EXPECT_EQ(fields->diagnostics().size() - before, c.diagnostics);
    }
    EXPECT_TRUE(fields->diagnostics().last().startsWith(QStringLiteral("Save to Wave file Error: ")));

    // Open WAV puts the path into the text box; Speak plays it later.
    dialogs.queueFiles({dir.filePath("a.wav")});
    fileCommands->openWave();
    EXPECT_EQ(fields->text(), dir.filePath("a.wav"));
    // Opening a WAV only fills the text box; nothing is played or traced.
    EXPECT_TRUE(events.isEmpty());
}

} // namespace
