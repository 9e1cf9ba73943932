/*
 * Holds the speech window's fields and keeps the engine's rate, volume and voice in step with
 * them; each setter clamps or checks its value and emits changed so the window rereads the fields.
 * The constructor gives the engine the initial rate and volume, reads the installed voices and the
 * current voice, prefers the default description when one is found, then fills the offered names.
 * chooseShownVoice maps a display name to a description, and fillShownVoices maps the selected
 * description back.
 */
#include "speech/speech_fields.h"

#include "platform/speech_engine.h"
#include "speech/known_voices.h"

namespace tov {

SpeechFields::SpeechFields(platform::SpeechEngine& engine, QObject* parent) : QObject(parent), engine_(engine)
{
    engine_.setRate(rate_);
    engine_.setVolume(speechVolume_);
    installed_ = engine_.voiceDescriptions();
    voice_ = engine_.voice();
    const QString preferred = defaultVoiceDescription(installed_);
    if (!preferred.isEmpty())
        selectVoice(preferred);
    fillShownVoices();
}

void SpeechFields::setText(const QString& text)
{
    text_ = text;
    emit changed();
}

void SpeechFields::setRate(int rate)
{
    // Values are clamped before the engine gets them, e.g. 9 becomes 4 and -10 becomes -7.
    rate_ = qBound(-7, rate, 4);
    engine_.setRate(rate_);
    emit changed();
}

void SpeechFields::setSpeechVolume(int volume)
{
    speechVolume_ = qBound(0, volume, 100);
    engine_.setVolume(speechVolume_);
    emit changed();
}

bool SpeechFields::selectVoice(const QString& description)
{
    // Both the installed list and the engine must accept the description; on failure voice_ stays
    // and no signal is sent.
    if (!installed_.contains(description) || !engine_.setVoice(description))
        return false;
    voice_ = description;
    emit changed();
    return true;
}

void SpeechFields::chooseShownVoice(const QString& displayName)
{
    const KnownVoice* known = knownVoiceByDisplayName(displayName);
    // A name the station does not know, or a voice that cannot be selected, leaves the shown voice
    // as it was.
    if (known != nullptr && selectVoice(known->description)) {
        shownVoice_ = displayName;
        emit changed();
    }
}

void SpeechFields::fillShownVoices()
{
    offered_ = offeredDisplayNames(installed_);
    const KnownVoice* known = knownVoiceByDescription(voice_);
    // The shown name stays empty when the current voice is unknown or not offered, and speak then
    // returns without speaking.
    shownVoice_ = known != nullptr && offered_.contains(known->displayName) ? known->displayName : QString();
    emit changed();
}

void SpeechFields::setBackgroundPath(const QString& path)
{
    backgroundPath_ = path;
    // A new path clears the wrong-path mark until the next speak checks the path again.
    backgroundPathWrong_ = false;
    emit changed();
}

void SpeechFields::setBackgroundVolume(int volume)
{
    backgroundVolume_ = qBound(0, volume, 100);
    emit changed();
}

void SpeechFields::setToneOn(bool on)
{
    toneOn_ = on;
    emit changed();
}

void SpeechFields::clear()
{
    text_.clear();
    // Clear shows the label without a count; showSpokenText adds the count after a leading space.
    lengthLabel_ = QStringLiteral("字数:");
    emit changed();
}

void SpeechFields::showSpokenText(const QString& text)
{
    text_ = text;
    // The count is the string's size in UTF-16 units, e.g. "你好" gives " 字数:2".
    lengthLabel_ = QStringLiteral(" 字数:") + QString::number(text_.size());
    emit changed();
}

void SpeechFields::showBackgroundPathWrong(bool wrong)
{
    backgroundPathWrong_ = wrong;
    emit changed();
}

void SpeechFields::showLevel(int level)
{
    level_ = level;
    emit changed();
}

void SpeechFields::addDiagnostic(const QString& line)
{
    diagnostics_.append(line);
    emit changed();
}

} // namespace tov
