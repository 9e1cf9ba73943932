#pragma once

// Contract between the speech output and its callers (speech scheduler, hourly chime).
// The speech output's developer implements it in speech_output.cpp and may add to it, but
// keeps these operations and their meaning.

#include <QObject>
#include <QString>

#include <functional>

namespace tov {

// TTSAppMain's logic: speaks what stands in its text box, with the prompt tone, background
// music on its own player, the main music lowered and given back afterwards, and repeats.
class SpeechOutput : public QObject {
    Q_OBJECT
public:
    // The controls of the window that callers fill before Speak.
    void setText(const QString& text);           // MainTxtBox
    QString text() const;
    void setRate(int rate);                      // RateSldr, -7 … 4
    void setSpeechVolume(int volume);            // VolumeSldr, 0 … 100
    bool selectVoice(const QString& description); // VoiceCB; false when not installed
    void setBackgroundPath(const QString& path); // txtBG_path
    void setBackgroundVolume(int volume);        // cboM_mscVlm
    void setToneOn(bool on);                     // chkMTone
    void setRepeatCount(int count);
    void setRepeatCounter(int counter);

    void Speak();
    void Stop();

    bool speaking() const;          // between the start and the end of an utterance
    bool endTimerRunning() const;   // tmrMscControl
    bool stopEnabled() const;       // the Stop button: speech is active
    int backgroundPlayState() const; // wmpPlayBG's play state

    // Asked by the end-of-speech timer: a queued announcement is due (then the main music
    // stays lowered), and the end-of-announcement rule of the music-count loop.
    void setQueuedAnnouncementDue(std::function<bool()> query);
    void setEndOfAnnouncement(std::function<void()> rule);
};

} // namespace tov
