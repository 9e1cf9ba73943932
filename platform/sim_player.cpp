/*
 * Simulates a media player whose opening and ending are single-shot timers on the shared clock.
 * load arms opening_ at 0 ms; finishOpening then asks lengthMsOf for the item's length and becomes
 * Ready or Playing, or reports an error when the length is 0. While playing, the position is
 * worked out from the clock rather than stored, and ending_ is armed for the remaining length so
 * end fires exactly when playback would finish. halt clears the playback flags and is the first
 * step of each load, stop and end.
 */
#include "platform/sim_player.h"

#include "platform/media_text.h"

#include <QFileInfo>

#include <algorithm>

namespace tov::platform {

SimPlayer::SimPlayer(Clock& clock, MediaDuration durationOf, const QString& name, QObject* parent)
    : MediaPlayer(parent), clock_(clock), durationOf_(std::move(durationOf)),
      opening_(clock.createSingleShot(name + QLatin1String(".open"), 0, this)),
      ending_(clock.createSingleShot(name + QLatin1String(".end"), 0, this))
{
    setObjectName(name);
    connect(opening_, &Timer::timeout, this, &SimPlayer::finishOpening);
    connect(ending_, &Timer::timeout, this, &SimPlayer::end);
}

void SimPlayer::setURL(const QString& url)
{
    url_ = url;
    // A new item never inherits the old one's length or pending seek.
    lengthMs_ = 0;
    pendingSeekMs_.reset();
    if (!url.isEmpty()) {
        load(autoStart_);
        return;
    }
    // A failed item keeps the player ready: recovery unloads it before trying the next one.
    const bool stops = active_;
    halt();
    // Stopped is signalled only when an item was active, so unloading an idle or failed player
    // stays silent.
    if (stops)
        setState(Stopped);
}

void SimPlayer::play()
{
    if (url_.isEmpty() || state_ == Playing)
        return;
    // A loaded item resumes at once, one still opening only remembers to play, and an unloaded or
    // failed one is opened again with play on.
    if (loaded_) {
        run();
        setState(Playing);
    } else if (active_) {
        playWhenLoaded_ = true;
    } else {
        load(true);
    }
}

void SimPlayer::stop()
{
    // A failed item stops too: nothing should go on treating it as failed.
    const bool stops = active_ || state_ == Ready;
    halt();
    pendingSeekMs_.reset();
    if (stops)
        setState(Stopped);
}

void SimPlayer::pause()
{
    if (state_ != Playing)
        return;
    // Freezes the position before leaving Playing, since positionMs counts clock time only while
    // Playing.
    positionMs_ = positionMs();
    ending_->stop();
    setState(Paused);
}

double SimPlayer::currentPosition() const { return positionMs() / 1000.0; }

void SimPlayer::setCurrentPosition(double seconds)
{
    // Rounded to whole milliseconds and never below 0; before loading, the seek waits in
    // pendingSeekMs_ for finishOpening.
    const qint64 ms = std::max<qint64>(0, qRound64(seconds * 1000));
    if (!loaded_) {
        pendingSeekMs_ = ms;
        return;
    }
    positionMs_ = lengthMs_ > 0 ? std::min(ms, lengthMs_) : ms;
    // run restarts the clock count from the new position and rearms ending_ for the new remainder.
    if (state_ == Playing)
        run();
}

QString SimPlayer::currentPositionString() const { return playTimeString(currentPosition()); }

void SimPlayer::setVolume(int volume) { volume_ = std::clamp(volume, 0, 100); }

QString SimPlayer::mediaName() const { return mediaNameOf(url_); }

double SimPlayer::duration() const { return lengthMs_ > 0 ? lengthMs_ / 1000.0 : 0; }

QString SimPlayer::durationString() const { return playTimeString(duration()); }

void SimPlayer::load(bool playNow)
{
    halt();
    active_ = true;
    playWhenLoaded_ = playNow;
    opening_->start();
    setState(Undefined);
    emit openStateChanged(kMediaOpening);
}

void SimPlayer::finishOpening()
{
    const qint64 length = lengthMsOf(url_);
    // Length 0 means a missing or unplayable file: active_ is cleared so a later play opens it
    // again, and callers get Ready followed by mediaError.
    if (length == 0) {
        active_ = false;
        setState(Ready, true);
        emit mediaError();
        return;
    }
    loaded_ = true;
    lengthMs_ = length;
    // A stream's length is kEndless (-1), so its seek is not capped.
    positionMs_ = length > 0 ? std::min(pendingSeekMs_.value_or(0), length) : pendingSeekMs_.value_or(0);
    pendingSeekMs_.reset();
    if (!playWhenLoaded_) {
        setState(Ready, true);
        return;
    }
    run();
    setState(Playing, true);
}

void SimPlayer::run()
{
    runningSinceMs_ = nowMs();
    // Streams never arm ending_; e.g. a 10000 ms file run from 4000 ms ends 6000 ms later.
    if (lengthMs_ > 0)
        ending_->start(static_cast<int>(lengthMs_ - positionMs_));
}

void SimPlayer::end()
{
    halt();
    setState(Stopped, true);
}

void SimPlayer::halt()
{
    opening_->stop();
    ending_->stop();
    active_ = false;
    loaded_ = false;
    positionMs_ = 0;
}

void SimPlayer::setState(int state, bool always)
{
    if (state == state_ && !always)
        return;
    state_ = state;
    emit playStateChanged(state);
}

qint64 SimPlayer::lengthMsOf(const QString& url) const
{
    if (isStreamAddress(url))
        return kEndless;
    if (!QFileInfo(url).isFile())
        return 0;
    const double seconds = durationOf_ ? durationOf_(url) : 0;
    // Any positive duration plays at least 1 ms, so a very short file is not taken as broken; e.g.
    // 0.0004 s rounds to 0 and becomes 1.
    return seconds > 0 ? std::max<qint64>(1, qRound64(seconds * 1000)) : 0;
}

qint64 SimPlayer::nowMs() const { return clock_.msecsSinceEpoch(); }

qint64 SimPlayer::positionMs() const
{
    if (!loaded_)
        return pendingSeekMs_.value_or(0);
    if (state_ != Playing)
        return positionMs_;
    // The stored start plus clock time since run, capped at the length for files only.
    const qint64 at = positionMs_ + nowMs() - runningSinceMs_;
    return lengthMs_ > 0 ? std::min(at, lengthMs_) : at;
}

SimPlayerFactory::SimPlayerFactory(Clock& clock, MediaDuration durationOf, double fallbackSeconds)
    : clock_(clock),
      durationOf_([durationOf = std::move(durationOf), fallbackSeconds](const QString& path) {
          // Below 0: the file cannot be played; 0: its length is unknown.
          const double seconds = durationOf ? durationOf(path) : 0;
          // Only an unknown length (exactly 0) is replaced; a negative one passes through and
          // lengthMsOf turns it into 0, a broken file.
          return seconds == 0 ? fallbackSeconds : seconds;
      })
{
}

MediaPlayer* SimPlayerFactory::createPlayer(const QString& name, QObject* parent)
{
    return new SimPlayer(clock_, durationOf_, name, parent);
}

} // namespace tov::platform
