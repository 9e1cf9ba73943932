#pragma once

#include "media/mpv_handle.h"
#include "platform/media_player.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

struct mpv_event_end_file;

namespace tov {

// Where a real player sends picture and sound.
struct MpvOptions {
    QString vo = QStringLiteral("null"); // while no view shows the player's pictures
    QString ao;        // "" lets mpv choose; without a sound card it then plays silently
    QString aoPcmFile; // the WAV file that ao "pcm" writes
    QString audioDevice; // one of mpv's audio-device-list, "" for the system's default
    // For tests of the whole program: each player appends what it plays, as raw 16-bit
    // stereo samples at 44.1 kHz, to "<folder>/<player's name>.raw"; "" plays as usual.
    QString captureFolder;
    // An item that has not opened by then (a hung network share, a stream that never
    // answers) counts as broken, so the queue goes on.
    int loadDeadlineMs = 20000;
    // A player idle this long lets its mpv instance go until the next item.
    int idleReleaseMs = 10000;
};

// What a player's mpv instance is given: the options, with the capture to the file of the
// player's own name.
MpvHandle::Options soundOutputOptions(const MpvOptions& options, const QString& playerName);

// Where a view wants a player's pictures: mpv's video outputs to try, and the native window
// they draw into (0 for none, as for the render API's "libmpv").
struct VideoOutput {
    QByteArray outputs;
    quint64 window = 0;
};

// The station's player on libmpv. Its handle is made when an item is first loaded and let go
// after the player has been idle a while, so players that are not used cost no memory; the
// volume, balance, mute and video output carry over to the next handle. mpv's events are handled on the thread
// that made the player. Immediate, signalled before the call returns: setURL(path) → 0
// (opening), unload of an item in progress → 1, stop → 1, pause → 2, play of a paused or
// ready item → 3. From mpv, later: 12 when the item starts opening, then 3 once it plays,
// or 10 when it opened with autoStart off, or 10 and mediaError when it cannot be opened;
// 1 once a played item has ended and its sound has drained. A local item that is no regular
// file, and one still not opened at the load deadline, gives 10 and mediaError.
class MpvPlayer final : public platform::MediaPlayer {
    Q_OBJECT
public:
    explicit MpvPlayer(const MpvOptions& options, QObject* parent = nullptr);
    ~MpvPlayer() override;

    // Null while the player has no handle. For the render view, which draws the pictures of
    // a player whose output is "libmpv".
    MpvHandle* handle() { return mpv_.get(); }
    // An empty output sends the pictures nowhere (the options' vo).
    void setVideoOutput(const VideoOutput& output);
    // Heard at once; "" for the system's default.
    void setAudioDevice(const QString& name);

    void setURL(const QString& url) override;
    QString URL() const override { return url_; }
    void setAutoStart(bool on) override { autoStart_ = on; }

    void play() override;
    void stop() override;
    void pause() override;

    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    QString currentPositionString() const override;

    int volume() const override { return volume_; }
    void setVolume(int volume) override;
    void setBalance(int balance) override;
    void setMute(bool mute) override;
    void setGain(double dB) override;

    QString mediaName() const override;
    double duration() const override { return duration_; }
    QString durationString() const override;
    QString sourceURL() const override { return url_; }

    int playState() const override { return state_; }

signals:
    // A new handle is ready.
    void opened();
    // The handle is about to go: whatever was made from it must go first.
    void closing();

private:
    static constexpr qint64 kRefused = -1; // an entry mpv would not take

    MpvHandle& open();
    void release();
    void applyVideoOutput();
    void drainEvents();
    void handle(const mpv_event& event);
    void onStartFile(qint64 entry);
    void onPreloaded(quint64 hook);
    void onFileLoaded();
    void onPlaybackRestart();
    void onEndFile(const mpv_event_end_file& end);
    void onIdle(bool idle);

    void load(bool playNow);
    void seek(double seconds);
    void halt();
    void forget();
    void fail();
    void failLater();
    void setState(int state, bool always = false);

    MpvOptions options_;
    std::unique_ptr<MpvHandle> mpv_;
    QTimer* loadDeadline_;
    QTimer* idleRelease_;
    VideoOutput video_;
    QString url_;
    bool autoStart_ = true;
    int state_ = Undefined;
    qint64 entry_ = 0;        // the playlist entry of the item in progress, 0 for none
    qint64 startedEntry_ = 0; // the entry mpv is opening or playing
    bool loaded_ = false;
    bool playWhenLoaded_ = false;
    bool reachedEnd_ = false;
    double duration_ = 0;
    std::optional<double> pendingSeek_;
    int volume_ = 100;
    int balance_ = 0;
    bool mute_ = false;
    double gainDb_ = 0;
};

// Players that show their pictures wherever a video view asks for them.
class MpvPlayerFactory final : public platform::PlayerFactory {
public:
    explicit MpvPlayerFactory(MpvOptions options) : options_(std::move(options)) {}
    platform::MediaPlayer* createPlayer(const QString& name, QObject* parent) override;
    // Asked of a throw-away mpv instance: mpv lists what each of its sound libraries finds.
    QList<platform::AudioDevice> audioDevices() override;
    void setAudioDevice(const QString& name) override;

private:
    MpvOptions options_;
    QList<QPointer<MpvPlayer>> players_;
};

} // namespace tov
