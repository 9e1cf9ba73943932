#pragma once

#include "media/mpv_handle.h"
#include "platform/media_player.h"

#include <QStringList>
#include <QTimer>

#include <optional>

struct mpv_event_end_file;

namespace tov {

// Where a real player sends picture and sound.
struct MpvOptions {
    QString vo = QStringLiteral("null");
    QString ao;        // "" lets mpv choose; without a sound card it then plays silently
    QString aoPcmFile; // the WAV file that ao "pcm" writes
    // An item that has not opened by then (a hung network share, a stream that never
    // answers) counts as broken, so the queue goes on.
    int loadDeadlineMs = 20000;
};

// The station's player on libmpv, one handle each. mpv's events are handled on the thread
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

    // For the video view, which draws the pictures of a player made with vo "libmpv".
    MpvHandle& handle() { return mpv_; }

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

    QString mediaName() const override;
    double duration() const override { return duration_; }
    QString durationString() const override;
    QString sourceURL() const override { return url_; }

    int playState() const override { return state_; }

signals:
    // The handle is about to go: whatever was made from it must go first.
    void closing();

private:
    static constexpr qint64 kRefused = -1; // an entry mpv would not take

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

    MpvHandle mpv_;
    QTimer* loadDeadline_;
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
};

// The players named in videoPlayers draw their pictures for a video view (vo "libmpv");
// the others decode no picture to any window (vo "null").
class MpvPlayerFactory final : public platform::PlayerFactory {
public:
    MpvPlayerFactory(MpvOptions options, QStringList videoPlayers)
        : options_(std::move(options)), videoPlayers_(std::move(videoPlayers)) {}
    platform::MediaPlayer* createPlayer(const QString& name, QObject* parent) override;

private:
    MpvOptions options_;
    QStringList videoPlayers_;
};

} // namespace tov
