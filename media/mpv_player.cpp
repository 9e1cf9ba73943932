#include "media/mpv_player.h"

#include "media/local_item.h"
#include "platform/media_text.h"

#include <QMetaObject>

#include <mpv/client.h>

#include <algorithm>

namespace tov {
namespace {

MpvHandle::Options handleOptions(const MpvOptions& options)
{
    MpvHandle::Options o{{"idle", "yes"},
                         {"audio-fallback-to-null", "yes"},
                         {"load-scripts", "no"},
                         {"ytdl", "no"},
                         {"input-default-bindings", "no"},
                         // The station's sound is stereo, so a change of balance never reopens the output.
                         {"audio-channels", "stereo"},
                         {"vo", options.vo.toUtf8()}};
    if (!options.ao.isEmpty())
        o.append({"ao", options.ao.toUtf8()});
    if (!options.aoPcmFile.isEmpty())
        o.append({"ao-pcm-file", options.aoPcmFile.toUtf8()});
    return o;
}

// The sign decides the side. Mono items are made stereo first, so they too sound on one side.
QByteArray balanceFilter(int balance)
{
    if (balance < 0)
        return "lavfi=[aformat=channel_layouts=stereo,pan=stereo|c0=c0|c1=0*c1]";
    if (balance > 0)
        return "lavfi=[aformat=channel_layouts=stereo,pan=stereo|c0=0*c0|c1=c1]";
    return "";
}

} // namespace

MpvPlayer::MpvPlayer(const MpvOptions& options, QObject* parent)
    : MediaPlayer(parent), mpv_(handleOptions(options)), loadDeadline_(new QTimer(this))
{
    loadDeadline_->setSingleShot(true);
    loadDeadline_->setInterval(options.loadDeadlineMs);
    connect(loadDeadline_, &QTimer::timeout, this, [this] {
        if (entry_ != 0 && !loaded_) {
            // mpv keeps taking commands while it waits for an item to open; an asynchronous
            // stop could land after the next item's load and stop that one instead.
            mpv_.command({"stop"});
            fail();
        }
    });
    mpv_.observeFlag("idle-active");
    // mpv holds each opened item here until we answer: its duration is read before it can end,
    // and a position asked for before then becomes its start.
    mpv_.addHook("on_preloaded");
    mpv_.setWakeup(this, [this] { drainEvents(); });
}

MpvPlayer::~MpvPlayer() { emit closing(); }

void MpvPlayer::setURL(const QString& url)
{
    url_ = url;
    duration_ = 0;
    pendingSeek_.reset();
    if (!url.isEmpty()) {
        load(autoStart_);
        return;
    }
    // A failed item keeps the player ready: recovery unloads it before trying the next one.
    const bool stops = entry_ != 0;
    halt();
    if (stops)
        setState(Stopped);
}

void MpvPlayer::play()
{
    if (url_.isEmpty() || state_ == Playing)
        return;
    if (loaded_) {
        mpv_.setFlag("pause", false);
        setState(Playing);
    } else if (entry_ > 0) {
        playWhenLoaded_ = true;
        mpv_.setFlag("pause", false);
    } else {
        load(true);
    }
}

void MpvPlayer::stop()
{
    // A failed item stops too: nothing should go on treating it as failed.
    const bool stops = entry_ != 0 || state_ == Ready;
    halt();
    pendingSeek_.reset();
    if (stops)
        setState(Stopped);
}

void MpvPlayer::pause()
{
    if (state_ != Playing)
        return;
    mpv_.setFlag("pause", true);
    setState(Paused);
}

double MpvPlayer::currentPosition() const
{
    return loaded_ ? mpv_.doubleProperty("time-pos") : pendingSeek_.value_or(0);
}

void MpvPlayer::setCurrentPosition(double seconds)
{
    const double to = std::max(0.0, seconds);
    if (loaded_)
        seek(to);
    else
        pendingSeek_ = to;
}

QString MpvPlayer::currentPositionString() const { return platform::playTimeString(currentPosition()); }

void MpvPlayer::setVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 100);
    mpv_.setDouble("volume", volume_);
}

void MpvPlayer::setBalance(int balance) { mpv_.setString("af", balanceFilter(balance)); }

void MpvPlayer::setMute(bool mute) { mpv_.setFlag("mute", mute); }

QString MpvPlayer::mediaName() const { return platform::mediaNameOf(url_); }

QString MpvPlayer::durationString() const { return platform::playTimeString(duration_); }

void MpvPlayer::drainEvents()
{
    while (const mpv_event* event = mpv_.nextEvent())
        handle(*event);
}

void MpvPlayer::handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        onStartFile(static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id);
        break;
    case MPV_EVENT_HOOK:
        onPreloaded(static_cast<const mpv_event_hook*>(event.data)->id);
        break;
    case MPV_EVENT_FILE_LOADED:
        onFileLoaded();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        onPlaybackRestart();
        break;
    case MPV_EVENT_END_FILE:
        onEndFile(*static_cast<const mpv_event_end_file*>(event.data));
        break;
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (qstrcmp(property->name, "idle-active") == 0 && property->format == MPV_FORMAT_FLAG)
            onIdle(*static_cast<const int*>(property->data) != 0);
        break;
    }
    default:
        break;
    }
}

void MpvPlayer::onStartFile(qint64 entry)
{
    startedEntry_ = entry;
    if (entry == entry_)
        emit openStateChanged(kMediaOpening);
}

void MpvPlayer::onPreloaded(quint64 hook)
{
    if (entry_ != 0 && startedEntry_ == entry_) {
        duration_ = mpv_.doubleProperty("duration");
        if (pendingSeek_)
            mpv_.setString("file-local-options/start", QByteArray::number(*pendingSeek_, 'f', 3));
        pendingSeek_.reset();
    }
    mpv_.continueHook(hook);
}

void MpvPlayer::onFileLoaded()
{
    if (entry_ == 0 || startedEntry_ != entry_)
        return;
    loadDeadline_->stop();
    loaded_ = true;
    if (pendingSeek_) {
        seek(*pendingSeek_);
        pendingSeek_.reset();
    }
    if (!playWhenLoaded_)
        setState(Ready, true);
}

void MpvPlayer::onPlaybackRestart()
{
    if (loaded_ && playWhenLoaded_ && state_ == Undefined)
        setState(Playing, true);
}

void MpvPlayer::onEndFile(const mpv_event_end_file& end)
{
    if (entry_ == 0 || end.playlist_entry_id != entry_)
        return;
    switch (end.reason) {
    case MPV_END_FILE_REASON_REDIRECT: // a playlist file: its first entry is the item now
        entry_ = end.playlist_insert_id;
        break;
    case MPV_END_FILE_REASON_EOF:
        // An item that never opened ended without playing.
        if (loaded_)
            reachedEnd_ = true;
        else
            fail();
        break;
    case MPV_END_FILE_REASON_ERROR:
        fail();
        break;
    default:
        break;
    }
}

void MpvPlayer::onIdle(bool idle)
{
    // end-file comes before the sound has drained; the item is over once mpv is idle.
    if (!idle || !reachedEnd_)
        return;
    forget();
    setState(Stopped, true);
}

void MpvPlayer::load(bool playNow)
{
    forget();
    playWhenLoaded_ = playNow;
    if (isUnplayableLocalItem(url_)) {
        failLater();
        setState(Undefined);
        return;
    }
    mpv_.setFlag("pause", !playNow);
    entry_ = mpv_.loadFile(url_);
    if (entry_ == 0)
        failLater();
    else
        loadDeadline_->start();
    setState(Undefined);
}

void MpvPlayer::seek(double seconds) { mpv_.command({"seek", QByteArray::number(seconds, 'f', 3), "absolute"}); }

void MpvPlayer::halt()
{
    if (entry_ != 0)
        mpv_.command({"stop"});
    forget();
}

void MpvPlayer::failLater()
{
    entry_ = kRefused;
    QMetaObject::invokeMethod(
        this, [this] { if (entry_ == kRefused) fail(); }, Qt::QueuedConnection);
}

void MpvPlayer::forget()
{
    loadDeadline_->stop();
    entry_ = 0;
    loaded_ = false;
    reachedEnd_ = false;
}

void MpvPlayer::fail()
{
    forget();
    setState(Ready, true);
    emit mediaError();
}

void MpvPlayer::setState(int state, bool always)
{
    if (state == state_ && !always)
        return;
    state_ = state;
    emit playStateChanged(state);
}

platform::MediaPlayer* MpvPlayerFactory::createPlayer(const QString& name, QObject* parent)
{
    MpvOptions options = options_;
    if (videoPlayers_.contains(name))
        options.vo = QStringLiteral("libmpv");
    auto* player = new MpvPlayer(options, parent);
    player->setObjectName(name);
    return player;
}

} // namespace tov
