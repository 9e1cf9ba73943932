#pragma once

#include "platform/loudness.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cmath>
#include <optional>

namespace tov::platform {

// The text-to-speech engine the speech window owns for the whole run. Speaking never blocks
// the caller: started, word and ended arrive later as signals on the caller's thread.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    // Flags of speak(), as the stored settings name them.
    enum Flag { Async = 1, Purge = 2, IsFileName = 4, Markup = 8 };
    static constexpr int kDefaultFlags = Async | Purge | Markup; // 11

    using QObject::QObject;

    // "" when the engine could be set up, else the error text (then nothing is heard).
    virtual QString initializationError() const { return QString(); }

    // Installed voices by their description texts, in engine order.
    virtual QStringList voiceDescriptions() const = 0;
    // Next utterances use this voice; false when no installed voice has this description.
    virtual bool setVoice(const QString& description) = 0;
    virtual QString voice() const = 0;

    virtual void setRate(int rate) = 0;     // -7 … 4
    virtual void setVolume(int volume) = 0; // 0 … 100
    virtual int rate() const = 0;
    virtual int volume() const = 0;

    // How many times faster than normal a rate speaks: 3^(rate/10), the customary logarithmic
    // scale where 10 steps up is three times as fast (-7 → 0.46×, 0 → 1×, 4 → 1.55×).
    static double speedOf(int rate) { return std::pow(3.0, rate / 10.0); }

    // Speaks text (or, with IsFileName, plays the .wav file it names). With Purge the
    // utterance under way is dropped first. An empty text with Purge only stops.
    virtual void speak(const QString& text, int flags) = 0;
    void stop() { speak(QString(), Purge); }
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool speaking() const = 0;

    // The loudness of utterances in the current voice and rate at full volume; nothing until
    // it is measured (the first question starts the measurement).
    virtual std::optional<LoudnessLevel> speechLevel() = 0;
    // Evens the utterances spoken from now on, in dB, beneath the volume.
    virtual void setGain(double dB) = 0;

    // Synthesises text unchanged into a WAV file (PCM 16 kHz, 16 bit, stereo) and returns
    // when the file is complete; "" on success, else the error text.
    virtual QString saveToWave(const QString& text, const QString& path) = 0;

signals:
    void started();
    void ended();
    // A word of the text under way: position from 0 and length, in characters of the text
    // as it was passed to speak().
    void word(int position, int length);
    // Mouth shape or loudness while speaking, for the level bar.
    void viseme(int id);
};

} // namespace tov::platform
