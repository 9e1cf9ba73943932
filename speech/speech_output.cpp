#include "speech/speech_output.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/media_player.h"
#include "platform/speech_engine.h"
#include "platform/timer.h"
#include "platform/trace.h"
#include "speech/known_voices.h"
#include "speech/placeholders.h"
#include "speech/traditional_chinese.h"
#include "station/main_volume.h"
#include "station/status_line.h"
#include "store/text_file.h"

#include <QFileInfo>

namespace tov {

using platform::MediaPlayer;
using platform::SpeechEngine;

SpeechOutput::SpeechOutput(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)),
      wmpPlayBG_(parts_.players.createPlayer(kBackgroundPlayer, this)),
      tmrMscControl_(parts_.clock.createTimer(QStringLiteral("tmrMscControl"), kEndOfSpeechMs, this)),
      toneWait_(parts_.clock.createSingleShot(QStringLiteral("toneWait"), kToneWaitMs, this)),
      rise_(parts_.clock.createTimer(QStringLiteral("tmrRiseM_vol"), kRiseStepMs, this))
{
    connect(tmrMscControl_, &platform::Timer::timeout, this, &SpeechOutput::onEndOfSpeech);
    connect(toneWait_, &platform::Timer::timeout, this, &SpeechOutput::continueAfterTone);
    connect(rise_, &platform::Timer::timeout, this, &SpeechOutput::onRiseStep);
    connect(wmpPlayBG_, &MediaPlayer::playStateChanged, this, &SpeechOutput::onBackgroundState);
    connect(wmpPlayBG_, &MediaPlayer::mediaError, this, &SpeechOutput::onBackgroundError);

    SpeechEngine& engine = parts_.engine;
    connect(&engine, &SpeechEngine::started, this, [this] { enterSpeaking(true); });
    connect(&engine, &SpeechEngine::ended, this, &SpeechOutput::onEngineEnded);
    connect(&engine, &SpeechEngine::viseme, this, &SpeechOutput::onViseme);
    connect(&engine, &SpeechEngine::word, this, [this](int position, int length) {
        if (!recording_)
            emit wordReached(position, length);
    });

    engine.setRate(rate_);
    engine.setVolume(speechVolume_);
    installed_ = engine.voiceDescriptions();
    voice_ = engine.voice();
    const QString preferred = defaultVoiceDescription(installed_);
    if (!preferred.isEmpty())
        selectVoice(preferred);
    fillShownVoices();
}

// --- the controls ---------------------------------------------------------------------

void SpeechOutput::setText(const QString& text)
{
    text_ = text;
    emit changed();
}

QString SpeechOutput::text() const { return text_; }

void SpeechOutput::setRate(int rate)
{
    rate_ = qBound(-7, rate, 4);
    parts_.engine.setRate(rate_);
    emit changed();
}

void SpeechOutput::setSpeechVolume(int volume)
{
    speechVolume_ = qBound(0, volume, 100);
    parts_.engine.setVolume(speechVolume_);
    emit changed();
}

bool SpeechOutput::selectVoice(const QString& description)
{
    if (!installed_.contains(description) || !parts_.engine.setVoice(description))
        return false;
    voice_ = description;
    emit changed();
    return true;
}

void SpeechOutput::chooseShownVoice(const QString& displayName)
{
    const KnownVoice* known = knownVoiceByDisplayName(displayName);
    if (known != nullptr && selectVoice(known->description)) {
        shownVoice_ = displayName;
        emit changed();
    }
}

void SpeechOutput::setBackgroundPath(const QString& path)
{
    backgroundPath_ = path;
    backgroundPathWrong_ = false;
    emit changed();
}

void SpeechOutput::setBackgroundVolume(int volume)
{
    backgroundVolume_ = qBound(0, volume, 100);
    emit changed();
}

void SpeechOutput::setToneOn(bool on)
{
    toneOn_ = on;
    emit changed();
}

void SpeechOutput::setRepeatCount(int count) { repeatCount_ = count; }
void SpeechOutput::setRepeatCounter(int counter) { repeatCounter_ = counter; }

void SpeechOutput::setQueuedAnnouncementDue(std::function<bool()> query) { queuedAnnouncementDue_ = std::move(query); }
void SpeechOutput::setEndOfAnnouncement(std::function<void()> rule) { endOfAnnouncement_ = std::move(rule); }

bool SpeechOutput::speaking() const { return speaking_; }
bool SpeechOutput::endTimerRunning() const { return tmrMscControl_->isActive() || rise_->isActive(); }
bool SpeechOutput::stopEnabled() const { return speaking_; }
int SpeechOutput::backgroundPlayState() const { return wmpPlayBG_->playState(); }

void SpeechOutput::clear()
{
    text_.clear();
    lengthLabel_ = QStringLiteral("字数:");
    emit changed();
}

// --- Speak ------------------------------------------------------------------------------

void SpeechOutput::speak()
{
    fillShownVoices();
    if (shownVoice_.isEmpty())
        return;
    if (text_.isEmpty()) {
        parts_.dialogs.message(QStringLiteral("TTSApp"), QStringLiteral("朗读内容不能为空"));
        return;
    }
    // A new Speak replaces one still waiting for its tone.
    toneWaiting_ = false;
    toneWait_->stop();
    recording_ = testRecording();
    const KnownVoice* known = knownVoiceByDescription(voice_);
    if (known != nullptr && known->cantonese && !recording_)
        text_ = toCantoneseReading(text_);
    parts_.mainVolume.stopFadeIn();
    parts_.mainVolume.stopFadeOut();
    if (rise_->isActive())
        finishRise();
    saveMusicVolumeOnce();
    text_ = expandPlaceholders(text_, parts_.clock.now());
    if (repeatCounter_ == 0)
        setMainPlayerVolume(0);
    lengthLabel_ = QStringLiteral(" 字数:") + QString::number(text_.size());
    emit changed();
    if (toneOn_ && repeatCounter_ == 0 && QFileInfo(parts_.toneFile).isFile()) {
        startTone();
        return;
    }
    continueAfterTone();
}

void SpeechOutput::fillShownVoices()
{
    offered_ = offeredDisplayNames(installed_);
    const KnownVoice* known = knownVoiceByDescription(voice_);
    shownVoice_ = known != nullptr && offered_.contains(known->displayName) ? known->displayName : QString();
    emit changed();
}

bool SpeechOutput::testRecording()
{
    if (!text_.contains(QLatin1String(".wav")) && !text_.contains(QLatin1String(".WAV")))
        return false;
    text_ = text_.remove(QStringLiteral("\r\n")).trimmed();
    return text_.right(4).toLower() == QLatin1String(".wav");
}

void SpeechOutput::saveMusicVolumeOnce()
{
    // Repetitions and chained announcements keep the volume saved before the first one.
    if (!endTimerRunning() && repeatCounter_ == 0 && !speaking_)
        parts_.mainVolume.setRestoreVolume(parts_.mainVolume.sliderValue());
}

void SpeechOutput::startTone()
{
    // Waiting is a state of its own: the event loop goes on while the tone plays.
    toneWaiting_ = true;
    toneStarted_ = false;
    playToneFile();
    toneWait_->start();
}

void SpeechOutput::playTone()
{
    if (QFileInfo(parts_.toneFile).isFile())
        playToneFile();
}

void SpeechOutput::playToneFile()
{
    setBackgroundPlayerVolume(speechVolume_);
    parts_.trace.record(QStringLiteral("tone"), {{"file", parts_.toneFile}});
    wmpPlayBG_->setURL(parts_.toneFile);
    wmpPlayBG_->play();
}

void SpeechOutput::continueAfterTone()
{
    toneWaiting_ = false;
    toneWait_->stop();
    startBackgroundMusic();
    tmrMscControl_->start();
    if (text_.isEmpty())
        return;
    speakTextBox();
}

void SpeechOutput::startBackgroundMusic()
{
    const QString path = backgroundPath_;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        if (repeatCounter_ > 0)
            return; // the music of the first pass goes on
        wmpPlayBG_->setURL(QString());
        backgroundPathWrong_ = false;
        setMainPlayerVolume(0);
        backgroundFailed_ = false;
        wmpPlayBG_->setURL(path);
        setBackgroundPlayerVolume(backgroundVolume_);
        wmpPlayBG_->play();
    } else {
        // Without music of its own the current music goes on quietly under the speech.
        wmpPlayBG_->setURL(QString());
        backgroundPathWrong_ = !path.isEmpty();
        setMainPlayerVolume(backgroundVolume_);
    }
    emit changed();
}

void SpeechOutput::speakTextBox()
{
    const int flags = SpeechEngine::kDefaultFlags | (recording_ ? SpeechEngine::IsFileName : 0);
    parts_.trace.record(QStringLiteral("speak"),
                        {{"text", text_}, {"voice", voice_}, {"repeat", repeatCounter_}});
    parts_.engine.speak(text_, flags);
    enterSpeaking(true);
}

void SpeechOutput::stop()
{
    parts_.engine.stop();
    enterSpeaking(false);
}

void SpeechOutput::enterSpeaking(bool on)
{
    if (speaking_ == on)
        return;
    speaking_ = on;
    if (!on)
        parts_.trace.record(QStringLiteral("speech_end"));
    emit changed();
}

void SpeechOutput::onEngineEnded()
{
    // A purged utterance ends while its successor is already queued.
    if (parts_.engine.speaking())
        return;
    enterSpeaking(false);
    emit selectAll();
}

void SpeechOutput::onViseme(int id)
{
    const int shown = id == 0 ? 1 : id;
    if (shown < kLevelMaximum) {
        level_ = shown;
        emit changed();
    }
}

// --- end of speech ----------------------------------------------------------------------

void SpeechOutput::onEndOfSpeech()
{
    if (speaking_)
        return;
    const int next = repeatCounter_ + 1;
    if (next < repeatCount_) {
        repeatCounter_ = next;
        speak();
        return;
    }
    wmpPlayBG_->stop();
    if (queuedAnnouncementDue_ && queuedAnnouncementDue_()) {
        // The next announcement follows at once: the main music stays lowered.
        repeatCounter_ = 1;
        finishAnnouncement();
        return;
    }
    if (endOfAnnouncement_)
        endOfAnnouncement_();
    repeatCounter_ = 0;
    tmrMscControl_->stop();
    startRise();
}

void SpeechOutput::startRise()
{
    const int saved = parts_.mainVolume.restoreVolume();
    if (backgroundVolume_ >= saved) {
        finishRise();
        return;
    }
    riseVolume_ = backgroundVolume_;
    rise_->start();
}

void SpeechOutput::onRiseStep()
{
    // The saved volume may change under way (a media task starting), so read it each step.
    const int saved = parts_.mainVolume.restoreVolume();
    if (riseVolume_ >= saved) {
        finishRise();
        return;
    }
    ++riseVolume_;
    setMainPlayerVolume(riseVolume_);
    if (riseVolume_ >= saved)
        finishRise();
}

void SpeechOutput::finishRise()
{
    rise_->stop();
    parts_.mainVolume.moveSlider(parts_.mainVolume.restoreVolume());
    finishAnnouncement();
}

void SpeechOutput::finishAnnouncement()
{
    parts_.status.set(StatusLine::kSpeech, QString());
    tmrMscControl_->stop();
    level_ = 0;
    emit changed();
}

// --- players ----------------------------------------------------------------------------

void SpeechOutput::setMainPlayerVolume(int volume) { parts_.mainVolume.setPlayerVolume(volume); }

void SpeechOutput::setBackgroundPlayerVolume(int volume)
{
    volume = qBound(0, volume, 100);
    if (volume == wmpPlayBG_->volume())
        return;
    wmpPlayBG_->setVolume(volume);
    parts_.trace.record(QStringLiteral("volume"), {{"player", kBackgroundPlayer}, {"value", volume}});
}

void SpeechOutput::onBackgroundState(int state)
{
    if (toneWaiting_) {
        if (state == MediaPlayer::Playing)
            toneStarted_ = true;
        else if (state == MediaPlayer::Stopped && toneStarted_)
            continueAfterTone();
        return;
    }
    // The background music loops under the speech; a file that failed is not tried again
    // and again, which would never give the event loop back.
    if (state == MediaPlayer::Stopped && stopEnabled() && !backgroundFailed_)
        wmpPlayBG_->play();
}

void SpeechOutput::onBackgroundError()
{
    if (toneWaiting_)
        toneStarted_ = true; // its stop below ends the wait
    backgroundFailed_ = true;
    wmpPlayBG_->stop();
}

// --- the operator's files ---------------------------------------------------------------

static const QString kWaveFilter = QStringLiteral("All Files (*.*);;Wave Files (*.wav)");

void SpeechOutput::saveSpeechFile()
{
    const QString path = parts_.dialogs.saveFile(QStringLiteral("Save to a Wave File"), kWaveFilter, QString());
    if (path.isEmpty())
        return;
    const QString error = parts_.engine.saveToWave(text_, path);
    if (!error.isEmpty()) {
        diagnostics_.append(QStringLiteral("Save to Wave file Error: ") + error);
        emit changed();
        return;
    }
    parts_.dialogs.message(QStringLiteral("文件保存"), QStringLiteral("合成语音文件成功保存!"));
}

void SpeechOutput::openWave()
{
    const QString path = parts_.dialogs.openFile(QStringLiteral("Speak a Wave File"), kWaveFilter, QString());
    if (!path.isEmpty())
        setText(path);
}

void SpeechOutput::importText()
{
    const QString path =
        parts_.dialogs.openFile(QStringLiteral("导入文本内容"), QStringLiteral("txt Files (*.txt)"), QString());
    if (!path.isEmpty())
        setText(readGb18030Text(path));
}

} // namespace tov
