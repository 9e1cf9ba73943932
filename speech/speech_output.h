#pragma once

// Contract between the speech output and its callers (speech scheduler, hourly chime).
// The speech output's developer implements it in speech_output.cpp and may add to it, but
// keeps these operations and their meaning.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace tov {

class MainVolume;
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

// TTSAppMain's logic: speaks what stands in its text box, with the prompt tone, background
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
    struct Parts {
        platform::Clock& clock;
        platform::Trace& trace;
        platform::Dialogs& dialogs;
        platform::SpeechEngine& engine;
        platform::PlayerFactory& players;
        MainVolume& mainVolume; // the main player's volume, slider and the volume to give back
        StatusLine& status;
        QString toneFile;       // TONE.wav of the data folder
    };

    explicit SpeechOutput(Parts parts, QObject* parent = nullptr);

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

    void speak();
    void stop();

    bool speaking() const;          // between the start and the end of an utterance
    // tmrMscControl, including the rise of the main volume that ends its work.
    bool endTimerRunning() const;
    bool stopEnabled() const;       // the Stop button: speech is active
    int backgroundPlayState() const; // wmpPlayBG's play state

    // Asked by the end-of-speech timer: a queued announcement is due (then the main music
    // stays lowered), and the end-of-announcement rule of the music-count loop.
    void setQueuedAnnouncementDue(std::function<bool()> query);
    void setEndOfAnnouncement(std::function<void()> rule);

    // What the window shows.
    int rate() const { return rate_; }
    int speechVolume() const { return speechVolume_; }
    QStringList installedVoices() const { return installed_; } // VoiceCB
    QString voice() const { return voice_; }                   // VoiceCB text
    QStringList offeredVoices() const { return offered_; }      // cboVoice
    QString shownVoice() const { return shownVoice_; }          // cboVoice text
    void chooseShownVoice(const QString& displayName);          // the operator picks in cboVoice
    QString backgroundPath() const { return backgroundPath_; }
    bool backgroundPathWrong() const { return backgroundPathWrong_; } // shown red, with "路径错误："
    int backgroundVolume() const { return backgroundVolume_; }
    bool toneOn() const { return toneOn_; }
    int repeatCount() const { return repeatCount_; }
    int repeatCounter() const { return repeatCounter_; }
    QString lengthLabel() const { return lengthLabel_; } // Label14
    int level() const { return level_; }                 // PrBrVlmShow
    QStringList diagnostics() const { return diagnostics_; }
    bool textIsRecording() const { return recording_; }

    // The Clear button.
    void clear();
    // The prompt tone alone, on the background player at the speech volume.
    void playTone();
    // The operator's dialogs: Save speech file, Open WAV, Import text.
    void saveSpeechFile();
    void openWave();
    void importText();

signals:
    // Any shown value changed; the window reads them again.
    void changed();
    // The engine reached a word of the text box; selectAll when an utterance ends.
    void wordReached(int position, int length);
    void selectAll();

private:
    void fillShownVoices();
    bool testRecording();
    void saveMusicVolumeOnce();
    void startTone();
    void playToneFile();
    void continueAfterTone();
    void startBackgroundMusic();
    void speakTextBox();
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

    Parts parts_;
    platform::MediaPlayer* wmpPlayBG_;
    platform::Timer* tmrMscControl_;
    platform::Timer* toneWait_;
    platform::Timer* rise_;
    std::function<bool()> queuedAnnouncementDue_;
    std::function<void()> endOfAnnouncement_;

    QString text_;
    int rate_ = 0;
    int speechVolume_ = 100;
    QStringList installed_;
    QString voice_;
    QStringList offered_;
    QString shownVoice_;
    QString backgroundPath_;
    bool backgroundPathWrong_ = false;
    int backgroundVolume_ = 0;
    bool toneOn_ = true;
    int repeatCount_ = 0;
    int repeatCounter_ = 0;
    QString lengthLabel_ = QStringLiteral("字数:");
    int level_ = 0;
    QStringList diagnostics_;

    bool speaking_ = false;
    bool recording_ = false;
    bool toneWaiting_ = false;
    bool toneStarted_ = false;
    bool backgroundFailed_ = false; // the background file could not be played
    int riseVolume_ = 0;
};

} // namespace tov
