#pragma once

#include <QObject>
#include <QString>

namespace tov {

class VolumeSeam;
namespace platform {
class Clock;
class MediaPlayer;
class Timer;
class Trace;
} // namespace platform

// The main player's volume: slider, fades and mute. Every change of that volume goes
// through here so the same few rules and the trace apply to all of them.
class MainVolume : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeInStepMs = 100;
    static constexpr int kFadeOutStepMs = 80;
    static constexpr int kInitialSlider = 50;

    // What MainVolume works with; all outlive it.
    struct Uses {
        platform::MediaPlayer& player;
        QString playerName; // tells the main player apart in the trace
        platform::Clock& clock;
        platform::Trace& trace;
        VolumeSeam& timeOfDay;
    };

    explicit MainVolume(Uses uses, QObject* parent = nullptr);

    void setVolume(int volume); // VolSet
    int sliderValue() const { return slider_; }
    void moveSlider(int volume); // the operator moved Slider1
    int rampTarget() const { return rampTarget_; }
    void setRampTarget(int volume) { rampTarget_ = volume; }
    int restoreVolume() const { return restoreVolume_; }
    void setRestoreVolume(int volume) { restoreVolume_ = volume; }
    void startFadeIn();
    void stopFadeIn();
    bool fadingIn() const;
    void startFadeOut();
    void stopFadeOut();
    bool fadingOut() const;
    void toggleMute();
    // The player alone, slider untouched: the speech output lowers and gives back the music.
    void setPlayerVolume(int volume);
    bool muted() const { return muted_; }
    QString muteCaption() const; // "静音" / "音量"

signals:
    void sliderVolumeChanged(int volume);
    void muteChanged(bool muted);

private:
    void onFadeIn();
    void onFadeOut();

    Uses parts_;
    platform::Timer* fadeInTimer_; // tmrToMax_M_vol
    platform::Timer* fadeOutTimer_; // tmrToMin_M_vol

    int slider_ = kInitialSlider;
    int rampTarget_ = 0;
    int restoreVolume_ = 0;
    bool muted_ = false;
    int savedVolume_ = 0;
};

} // namespace tov
