#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tov {

class LoudnessEvening;
class MainVolume;
class SpeechFields;
class StatusLine;
namespace platform {
class Clock;
class Dialogs;
class MediaPlayer;
class PlayerFactory;
class SpeechEngine;
class Timer;
class Trace;
} // namespace platform

// TTSAppMain's logic: speaks what stands in its fields, with the prompt tone, background
// music on its own player, the main music lowered and given back afterwards, and repeats.
class SpeechOutput : public QObject {
    Q_OBJECT
public:
    static inline const QString kBackgroundPlayer = QStringLiteral("wmpPlayBG");
    static constexpr int kEndOfSpeechMs = 3000;
    static constexpr int kToneWaitMs = 3000;
    // Pace of the main volume's rise after an announcement, one unit per step.
    static constexpr int kRiseStepMs = 20;
    static constexpr int kLevelMaximum = 21;

    // What the speech output works with; all outlive it.
    struct Uses {
        platform::Clock& clock;
        platform::Trace& trace;
        platform::Dialogs& dialogs; // an empty text box is refused with a message
        platform::SpeechEngine& engine;
        platform::PlayerFactory& players;
        MainVolume& mainVolume; // the main player's volume, slider and the volume to give back
        StatusLine& status;
        SpeechFields& fields;
        QString toneFile;       // TONE.wav of the data folder
        const LoudnessEvening* evening = nullptr; // none: speech and music at their own loudness
    };

    explicit SpeechOutput(Uses uses, QObject* parent = nullptr);

    void setRepeatCount(int count);
    void setRepeatCounter(int counter);
    int repeatCount() const { return repeatCount_; }
    int repeatCounter() const { return repeatCounter_; }

    // Speaks what stands in the fields.
    void speak();
    void stop();

    bool speaking() const;          // between the start and the end of an utterance
    // tmrMscControl, including the rise of the main volume that ends its work.
    bool endTimerRunning() const;
    bool stopEnabled() const;       // the Stop button: speech is active
    int backgroundPlayState() const; // wmpPlayBG's play state
    const platform::MediaPlayer& backgroundPlayer() const { return *backgroundPlayer_; }
    bool textIsRecording() const { return recording_; }

    // Asked by the end-of-speech timer: a queued announcement is due (then the main music
    // stays lowered), and the end-of-announcement rule of the music-count loop.
    void setQueuedAnnouncementDue(std::function<bool()> query);
    void setEndOfAnnouncement(std::function<void()> rule);

    // The prompt tone alone, on the background player at the speech volume.
    void playTone();

signals:
    // Speech started or ended; the window reads stopEnabled again.
    void changed();
    // The engine reached a word of the text box; selectAll when an utterance ends.
    void wordReached(int position, int length);
    void selectAll();

private:
    bool testRecording(QString& text) const;
    void saveMusicVolumeOnce();
    void startTone();
    void playToneFile();
    void continueAfterTone();
    void startBackgroundMusic();
    void speakTextBox();
    // The gain that evens the utterance about to be spoken: nothing while the option is off.
    std::optional<double> speechGain();
    void enterSpeaking(bool on);
    void onEndOfSpeech();
    void startRise();
    void onRiseStep();
    void finishRise();
    void finishAnnouncement();
    void setMainPlayerVolume(int volume);
    void setBackgroundPlayerVolume(int volume);
    void onBackgroundState(int state);
    void onBackgroundError();
    void onEngineEnded();
    void onViseme(int id);

    Uses parts_;
    platform::MediaPlayer* backgroundPlayer_; // wmpPlayBG
    platform::Timer* endOfSpeechWait_; // tmrMscControl
    platform::Timer* toneWait_;
    platform::Timer* rise_;
    std::function<bool()> queuedAnnouncementDue_;
    std::function<void()> endOfAnnouncement_;

    int repeatCount_ = 0;
    int repeatCounter_ = 0;

    bool speaking_ = false;
    bool recording_ = false;
    bool toneWaiting_ = false;
    bool toneStarted_ = false;
    bool backgroundFailed_ = false; // the background file could not be played
    int riseVolume_ = 0;
};

} // namespace tov
