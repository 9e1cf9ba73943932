#pragma once

#include "platform/clock.h"
#include "platform/media_player.h"

#include <functional>
#include <optional>

namespace tov::platform {

// How many seconds an existing file plays; 0 or less when it cannot be played.
using MediaDuration = std::function<double(const QString& path)>;

// A player on the simulated clock, behaving as the libmpv player does as seen by its callers.
// Immediate, signalled before the call returns: setURL(path) → 0 (opening), unload of an
// item in progress → 1, stop → 1, pause → 2, play of a paused or ready item → 3.
// On the clock's timeline, 0 ms after the call, as the real player's events come later:
// the outcome of opening (3, or 10 when autoStart is off, or 10 and mediaError for a
// missing or broken file). An item ends → 1 exactly its duration of playing later; a
// stream address never ends.
class SimPlayer final : public MediaPlayer {
    Q_OBJECT
public:
    SimPlayer(Clock& clock, MediaDuration durationOf, const QString& name, QObject* parent);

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
    void setBalance(int balance) override { balance_ = balance; }
    void setMute(bool mute) override { muted_ = mute; }
    void setGain(double dB) override { gainDb_ = dB; }
    double gain() const { return gainDb_; }
    int balance() const { return balance_; }
    bool isMuted() const { return muted_; }

    QString mediaName() const override;
    double duration() const override;
    QString durationString() const override;
    QString sourceURL() const override { return url_; }

    int playState() const override { return state_; }

private:
    static constexpr qint64 kEndless = -1;

    void load(bool playNow);
    void finishOpening();
    void run();
    void end();
    void halt();
    void setState(int state, bool always = false);
    qint64 lengthMsOf(const QString& url) const;
    qint64 nowMs() const;
    qint64 positionMs() const;

    Clock& clock_;
    MediaDuration durationOf_;
    Timer* opening_;
    Timer* ending_;

    QString url_;
    bool autoStart_ = true;
    int state_ = Undefined;
    bool active_ = false; // an item is opening, ready, playing or paused
    bool loaded_ = false;
    bool playWhenLoaded_ = false;
    qint64 lengthMs_ = 0;
    qint64 positionMs_ = 0;
    qint64 runningSinceMs_ = 0;
    std::optional<qint64> pendingSeekMs_;
    int volume_ = 100;
    int balance_ = 0;
    bool muted_ = false;
    double gainDb_ = 0;
};

// durationOf gives a file's length in seconds, 0 when unknown, below 0 when it cannot be
// played. fallbackSeconds above 0 lets a file of unknown length play that long instead of
// counting as broken; the simulated run uses it, tests that need broken files leave it at 0.
class SimPlayerFactory final : public PlayerFactory {
public:
    SimPlayerFactory(Clock& clock, MediaDuration durationOf, double fallbackSeconds = 0);
    MediaPlayer* createPlayer(const QString& name, QObject* parent) override;

private:
    Clock& clock_;
    MediaDuration durationOf_;
};

} // namespace tov::platform
