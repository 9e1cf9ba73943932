#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace tov::platform {

// One embedded player: what the station's windows need of it, with the published state
// numbers that the scheduling logic compares against.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum State { Undefined = 0, Stopped = 1, Paused = 2, Playing = 3, Ready = 10 };
    static constexpr int kMediaOpening = 12; // open state: an item starts loading

    using QObject::QObject;

    // Setting a path (or an "mms" stream address) starts loading it at once, and playing it
    // when autoStart is on (the default). "" unloads.
    virtual void setURL(const QString& url) = 0;
    virtual QString URL() const = 0;
    virtual void setAutoStart(bool on) = 0;

    // play starts the set item or resumes a paused one.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;

    virtual double currentPosition() const = 0; // seconds
    virtual void setCurrentPosition(double seconds) = 0;
    virtual QString currentPositionString() const = 0; // "mm:ss"

    virtual int volume() const = 0; // 0 to 100
    virtual void setVolume(int volume) = 0;
    // 0 both channels, -10000 left only, 10000 right only.
    virtual void setBalance(int balance) = 0;
    virtual void setMute(bool mute) = 0;
    // Evens the loudness of the items set from now on, in dB, beneath the volume.
    virtual void setGain(double dB) = 0;

    // The loaded item: its name (file name without folder and extension), duration in
    // seconds (0 while unknown), "mm:ss", and the path it was loaded from.
    virtual QString mediaName() const = 0;
    virtual double duration() const = 0;
    virtual QString durationString() const = 0;
    virtual QString sourceURL() const = 0;

    virtual int playState() const = 0;

signals:
    void openStateChanged(int newState);
    // Handlers read playState() for the new state.
    void playStateChanged(int newState);
    void mediaError();
};

// Makes the station's players; a real run gets libmpv, tests and --simulate a simulated one.
// A sound output the operator can choose: name as the player knows it, description for people.
struct AudioDevice {
    QString name;
    QString description;
};

class PlayerFactory {
public:
    virtual ~PlayerFactory() = default;
    // name tells the players apart in traces ("wmpPlay", "wmpPlayBG" …).
    virtual MediaPlayer* createPlayer(const QString& name, QObject* parent) = 0;
    // The sound outputs to choose from; none where players have no choice of output.
    virtual QList<AudioDevice> audioDevices() { return {}; }
    // Every player, made or to be made, sounds on this output from its next item on; "" for
    // the system's default.
    virtual void setAudioDevice(const QString& name) { Q_UNUSED(name) }
};

} // namespace tov::platform
