#include "media/mpv_player.h"

#include "media/local_item.h"
#include "platform/media_text.h"

#include <QMetaObject>

#include <mpv/client.h>

#include <algorithm>

namespace tov {
namespace {

// The sign decides the side. Mono items are made stereo first, so they too sound on one side.
QByteArray balanceFilter(int balance)
{
    if (balance < 0)
        return "lavfi=[aformat=channel_layouts=stereo,pan=stereo|c0=c0|c1=0*c1]";
    if (balance > 0)
        return "lavfi=[aformat=channel_layouts=stereo,pan=stereo|c0=0*c0|c1=c1]";
    return "";
}

// The loudness gain first, in floating point, so that the volume and the side act on the
// evened sound.
QByteArray audioFilters(int balance, double gainDb)
{
    QByteArray filters = balanceFilter(balance);
    if (gainDb == 0)
        return filters;
    const QByteArray gain = "lavfi=[volume=volume=" + QByteArray::number(gainDb, 'f', 2) + "dB]";
    return filters.isEmpty() ? gain : gain + ',' + filters;
}

MpvHandle::Options handleOptions(const MpvOptions& options, const QString& name, int volume, int balance, double gainDb,
                                 bool mute)
{
    MpvHandle::Options o{{"idle", "yes"},
                         {"audio-fallback-to-null", "yes"},
                         {"load-scripts", "no"},
                         {"ytdl", "no"},
                         {"input-default-bindings", "no"},
                         // In a window of ours mpv takes no input: clicks go to the station.
                         {"input-cursor", "no"},
                         {"input-vo-keyboard", "no"},
                         // Playing video must not hide the operator's idle time from the station.
                         {"stop-screensaver", "no"},
                         // The station's sound is stereo, so a change of balance never reopens the output.
                         {"audio-channels", "stereo"},
                         {"volume", QByteArray::number(volume)},
                         {"af", audioFilters(balance, gainDb)},
                         {"mute", mute ? "yes" : "no"},
                         {"vo", options.vo.toUtf8()}};
    o.append(soundOutputOptions(options, name));
    // A named device brings its own sound library, whatever ao says.
    if (!options.audioDevice.isEmpty())
        o.append({"audio-device", options.audioDevice.toUtf8()});
    return o;
}

} // namespace

MpvHandle::Options soundOutputOptions(const MpvOptions& options, const QString& playerName)
{
    MpvHandle::Options o;
    if (!options.captureFolder.isEmpty()) {
        // One format throughout, so that the items of a capture lie end to end.
        return {{"ao", "pcm"},
                {"ao-pcm-file", (options.captureFolder + QLatin1Char('/') + playerName + QStringLiteral(".raw")).toUtf8()},
                {"ao-pcm-append", "yes"},
                {"ao-pcm-waveheader", "no"},
                {"audio-format", "s16"},
                {"audio-samplerate", "44100"}};
    }
    if (!options.ao.isEmpty())
        o.append({"ao", options.ao.toUtf8()});
    if (!options.aoPcmFile.isEmpty())
        o.append({"ao-pcm-file", options.aoPcmFile.toUtf8()});
    return o;
}

MpvPlayer::MpvPlayer(const MpvOptions& options, QObject* parent)
    : MediaPlayer(parent), options_(options), loadDeadline_(new QTimer(this)), idleRelease_(new QTimer(this))
{
    loadDeadline_->setSingleShot(true);
    loadDeadline_->setInterval(options.loadDeadlineMs);
    connect(loadDeadline_, &QTimer::timeout, this, [this] {
        if (entry_ != 0 && !loaded_) {
            // mpv keeps taking commands while it waits for an item to open; an asynchronous
            // stop could land after the next item's load and stop that one instead.
            mpv_->command({"stop"});
            fail();
        }
    });
    idleRelease_->setSingleShot(true);
    idleRelease_->setInterval(options.idleReleaseMs);
    connect(idleRelease_, &QTimer::timeout, this, &MpvPlayer::release);
}

MpvPlayer::~MpvPlayer() { release(); }

MpvHandle& MpvPlayer::open()
{
    idleRelease_->stop();
    if (mpv_)
        return *mpv_;
    mpv_ = std::make_unique<MpvHandle>(handleOptions(options_, objectName(), volume_, balance_, gainDb_, mute_));
    mpv_->observeFlag("idle-active");
    // mpv holds each opened item here until we answer: its duration is read before it can end,
    // and a position asked for before then becomes its start.
    mpv_->addHook("on_preloaded");
    mpv_->setWakeup(this, [this] { drainEvents(); });
    applyVideoOutput();
    emit opened();
    return *mpv_;
}

void MpvPlayer::release()
{
    if (!mpv_)
        return;
    emit closing();
    forget();
    startedEntry_ = 0;
    mpv_.reset();
}

void MpvPlayer::setVideoOutput(const VideoOutput& output)
{
    video_ = output;
    if (mpv_)
        applyVideoOutput();
}

void MpvPlayer::setAudioDevice(const QString& name)
{
    options_.audioDevice = name;
    // mpv reopens its sound output on the new device, also in the middle of an item.
    if (mpv_)
        mpv_->setString("audio-device", name.isEmpty() ? QByteArray("auto") : name.toUtf8());
}

void MpvPlayer::applyVideoOutput()
{
    // The window first: the output opens on the window set when it starts.
    if (video_.window != 0)
        mpv_->setInt64("wid", static_cast<qint64>(video_.window));
    mpv_->setString("vo", video_.outputs.isEmpty() ? options_.vo.toUtf8() : video_.outputs);
}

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
        mpv_->setFlag("pause", false);
        setState(Playing);
    } else if (entry_ > 0) {
        playWhenLoaded_ = true;
        mpv_->setFlag("pause", false);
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
    mpv_->setFlag("pause", true);
    setState(Paused);
}

double MpvPlayer::currentPosition() const
{
    return loaded_ ? mpv_->doubleProperty("time-pos") : pendingSeek_.value_or(0);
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
    if (mpv_)
        mpv_->setDouble("volume", volume_);
}

void MpvPlayer::setBalance(int balance)
{
    balance_ = balance;
    if (mpv_)
        mpv_->setString("af", audioFilters(balance_, gainDb_));
}

void MpvPlayer::setGain(double dB)
{
    if (dB == gainDb_)
        return;
    gainDb_ = dB;
    if (mpv_)
        mpv_->setString("af", audioFilters(balance_, gainDb_));
}

void MpvPlayer::setMute(bool mute)
{
    mute_ = mute;
    if (mpv_)
        mpv_->setFlag("mute", mute);
}

QString MpvPlayer::mediaName() const { return platform::mediaNameOf(url_); }

QString MpvPlayer::durationString() const { return platform::playTimeString(duration_); }

void MpvPlayer::drainEvents()
{
    while (mpv_) {
        const mpv_event* event = mpv_->nextEvent();
        if (!event)
            return;
        handle(*event);
    }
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
        duration_ = mpv_->doubleProperty("duration");
        if (pendingSeek_)
            mpv_->setString("file-local-options/start", QByteArray::number(*pendingSeek_, 'f', 3));
        pendingSeek_.reset();
    }
    mpv_->continueHook(hook);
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
    MpvHandle& mpv = open();
    mpv.setFlag("pause", !playNow);
    entry_ = mpv.loadFile(url_);
    if (entry_ == 0)
        failLater();
    else
        loadDeadline_->start();
    setState(Undefined);
}

void MpvPlayer::seek(double seconds) { mpv_->command({"seek", QByteArray::number(seconds, 'f', 3), "absolute"}); }

void MpvPlayer::halt()
{
    if (entry_ > 0)
        mpv_->command({"stop"});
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
    // Nothing loaded or on its way: the handle may go once this has lasted a while.
    if (entry_ == 0 && mpv_)
        idleRelease_->start();
    if (state == state_ && !always)
        return;
    state_ = state;
    emit playStateChanged(state);
}

platform::MediaPlayer* MpvPlayerFactory::createPlayer(const QString& name, QObject* parent)
{
    auto* player = new MpvPlayer(options_, parent);
    players_.removeAll(nullptr);
    players_.append(player);
    player->setObjectName(name);
    return player;
}

QList<platform::AudioDevice> MpvPlayerFactory::audioDevices()
{
    MpvHandle mpv({{"vo", "null"}, {"load-scripts", "no"}, {"ytdl", "no"}});
    QList<platform::AudioDevice> devices;
    for (const QVariant& entry : mpv.nodeProperty("audio-device-list").toList()) {
        const QVariantMap device = entry.toMap();
        devices.append({device.value("name").toString(), device.value("description").toString()});
    }
    return devices;
}

void MpvPlayerFactory::setAudioDevice(const QString& name)
{
    options_.audioDevice = name;
    for (MpvPlayer* player : std::as_const(players_))
        if (player)
            player->setAudioDevice(name);
}

} // namespace tov
