#include "speech/speech_output.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/media_player.h"
#include "platform/speech_engine.h"
#include "platform/timer.h"
#include "platform/trace.h"
#include "speech/known_voices.h"
#include "speech/speech_fields.h"
#include "speech/placeholders.h"
#include "speech/traditional_chinese.h"
#include "station/loudness_evening.h"
#include "station/main_volume.h"
#include "station/status_line.h"

#include <QFileInfo>

namespace tov {

using platform::MediaPlayer;
using platform::SpeechEngine;

SpeechOutput::SpeechOutput(Uses uses, QObject* parent)
    : QObject(parent), parts_(std::move(uses)), backgroundPlayer_(parts_.players.createPlayer(kBackgroundPlayer, this)),
      endOfSpeechWait_(parts_.clock.createTimer(QStringLiteral("tmrMscControl"), kEndOfSpeechMs, this)),
      toneWait_(parts_.clock.createSingleShot(QStringLiteral("toneWait"), kToneWaitMs, this)),
      rise_(parts_.clock.createTimer(QStringLiteral("tmrRiseM_vol"), kRiseStepMs, this))
{
    connect(endOfSpeechWait_, &platform::Timer::timeout, this, &SpeechOutput::onEndOfSpeech);
    connect(toneWait_, &platform::Timer::timeout, this, &SpeechOutput::continueAfterTone);
    connect(rise_, &platform::Timer::timeout, this, &SpeechOutput::onRiseStep);
    connect(backgroundPlayer_, &MediaPlayer::playStateChanged, this, &SpeechOutput::onBackgroundState);
    connect(backgroundPlayer_, &MediaPlayer::mediaError, this, &SpeechOutput::onBackgroundError);

    SpeechEngine& engine = parts_.engine;
    connect(&engine, &SpeechEngine::started, this, [this] { enterSpeaking(true); });
    connect(&engine, &SpeechEngine::ended, this, &SpeechOutput::onEngineEnded);
    connect(&engine, &SpeechEngine::viseme, this, &SpeechOutput::onViseme);
    connect(&engine, &SpeechEngine::word, this, [this](int position, int length) {
        if (!recording_)
            emit wordReached(position, length);
    });
}

void SpeechOutput::setRepeatCount(int count) { repeatCount_ = count; }
void SpeechOutput::setRepeatCounter(int counter) { repeatCounter_ = counter; }

void SpeechOutput::setQueuedAnnouncementDue(std::function<bool()> query) { queuedAnnouncementDue_ = std::move(query); }
void SpeechOutput::setEndOfAnnouncement(std::function<void()> rule) { endOfAnnouncement_ = std::move(rule); }

bool SpeechOutput::speaking() const { return speaking_; }
bool SpeechOutput::endTimerRunning() const { return endOfSpeechWait_->isActive() || rise_->isActive(); }
bool SpeechOutput::stopEnabled() const { return speaking_; }
int SpeechOutput::backgroundPlayState() const { return backgroundPlayer_->playState(); }

// --- Speak ------------------------------------------------------------------------------

void SpeechOutput::speak()
{
    SpeechFields& fields = parts_.fields;
    fields.fillShownVoices();
    if (fields.shownVoice().isEmpty())
        return;
    QString text = fields.text();
    if (text.isEmpty()) {
        parts_.dialogs.message(QStringLiteral("TTSApp"), QStringLiteral("朗读内容不能为空"));
        return;
    }
    // A new Speak replaces one still waiting for its tone.
    toneWaiting_ = false;
    toneWait_->stop();
    recording_ = testRecording(text);
    const KnownVoice* known = knownVoiceByDescription(fields.voice());
    if (known != nullptr && known->cantonese && !recording_)
        text = toCantoneseReading(text);
    parts_.mainVolume.stopFadeIn();
    parts_.mainVolume.stopFadeOut();
    if (rise_->isActive())
        finishRise();
    saveMusicVolumeOnce();
    text = expandPlaceholders(text, parts_.clock.now());
    if (repeatCounter_ == 0)
        setMainPlayerVolume(0);
    fields.showSpokenText(text);
    // Asked this early, a voice and rate not heard yet are measured while the tone plays.
    if (parts_.evening && parts_.evening->isOn() && !recording_)
        parts_.engine.speechLevel();
    if (fields.toneOn() && repeatCounter_ == 0 && QFileInfo(parts_.toneFile).isFile()) {
        startTone();
        return;
    }
    continueAfterTone();
}

// A text that names a WAV file is played as that file.
bool SpeechOutput::testRecording(QString& text) const
{
    if (!text.contains(QLatin1String(".wav")) && !text.contains(QLatin1String(".WAV")))
        return false;
    text = text.remove(QStringLiteral("\r\n")).trimmed();
    return text.right(4).toLower() == QLatin1String(".wav");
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
    setBackgroundPlayerVolume(parts_.fields.speechVolume());
    backgroundPlayer_->setGain(0); // the station's own tone, not the music's gain
    parts_.trace.record(QStringLiteral("tone"), {{"file", parts_.toneFile}});
    backgroundPlayer_->setURL(parts_.toneFile);
    backgroundPlayer_->play();
}

void SpeechOutput::continueAfterTone()
{
    toneWaiting_ = false;
    toneWait_->stop();
    startBackgroundMusic();
    endOfSpeechWait_->start();
    if (parts_.fields.text().isEmpty())
        return;
    speakTextBox();
}

void SpeechOutput::startBackgroundMusic()
{
    SpeechFields& fields = parts_.fields;
    const QString path = fields.backgroundPath();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        if (repeatCounter_ > 0)
            return; // the music of the first pass goes on
        backgroundPlayer_->setURL(QString());
        setMainPlayerVolume(0);
        backgroundFailed_ = false;
        // The bed is evened too; its volume then ducks it as before.
        const std::optional<double> gain = parts_.evening ? parts_.evening->gainOf(path) : std::nullopt;
        backgroundPlayer_->setGain(gain.value_or(0));
        backgroundPlayer_->setURL(path);
        setBackgroundPlayerVolume(fields.backgroundVolume());
        backgroundPlayer_->play();
        fields.showBackgroundPathWrong(false);
    } else {
        // Without music of its own the current music goes on quietly under the speech.
        backgroundPlayer_->setURL(QString());
        setMainPlayerVolume(fields.backgroundVolume());
        fields.showBackgroundPathWrong(!path.isEmpty());
    }
}

void SpeechOutput::speakTextBox()
{
    const int flags = SpeechEngine::kDefaultFlags | (recording_ ? SpeechEngine::IsFileName : 0);
    const QString& text = parts_.fields.text();
    const std::optional<double> gain = speechGain();
    parts_.engine.setGain(gain.value_or(0));
    QJsonObject event{{"text", text}, {"voice", parts_.fields.voice()}, {"repeat", repeatCounter_}};
    if (gain)
        event.insert(QStringLiteral("gain"), LoudnessEvening::shown(*gain));
    parts_.trace.record(QStringLiteral("speak"), event);
    parts_.engine.speak(text, flags);
    enterSpeaking(true);
}

std::optional<double> SpeechOutput::speechGain()
{
    const LoudnessEvening* evening = parts_.evening;
    if (!evening || !evening->isOn())
        return std::nullopt;
    // A recording is a file like any other; synthesis is measured per voice and rate.
    return recording_ ? evening->gainOf(parts_.fields.text()) : evening->gainOf(parts_.engine.speechLevel());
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
    if (shown < kLevelMaximum)
        parts_.fields.showLevel(shown);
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
    backgroundPlayer_->stop();
    if (queuedAnnouncementDue_ && queuedAnnouncementDue_()) {
        // The next announcement follows at once: the main music stays lowered.
        repeatCounter_ = 1;
        finishAnnouncement();
        return;
    }
    if (endOfAnnouncement_)
        endOfAnnouncement_();
    repeatCounter_ = 0;
    endOfSpeechWait_->stop();
    startRise();
}

void SpeechOutput::startRise()
{
    const int saved = parts_.mainVolume.restoreVolume();
    const int background = parts_.fields.backgroundVolume();
    if (background >= saved) {
        finishRise();
        return;
    }
    riseVolume_ = background;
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
    endOfSpeechWait_->stop();
    parts_.fields.showLevel(0);
}

// --- players ----------------------------------------------------------------------------

void SpeechOutput::setMainPlayerVolume(int volume) { parts_.mainVolume.setPlayerVolume(volume); }

void SpeechOutput::setBackgroundPlayerVolume(int volume)
{
    volume = qBound(0, volume, 100);
    if (volume == backgroundPlayer_->volume())
        return;
    backgroundPlayer_->setVolume(volume);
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
        backgroundPlayer_->play();
}

void SpeechOutput::onBackgroundError()
{
    if (toneWaiting_)
        toneStarted_ = true; // its stop below ends the wait
    backgroundFailed_ = true;
    backgroundPlayer_->stop();
}

} // namespace tov
