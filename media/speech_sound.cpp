#include "media/speech_sound.h"

#include <mpv/client.h>
#include <mpv/stream_cb.h>

namespace tov {

namespace {

const char kStreamProtocol[] = "tovspeech";

// What mpv holds of an open stream: its own share of it.
using StreamCookie = std::shared_ptr<PcmStream>;

int64_t streamRead(void* cookie, char* buffer, uint64_t bytes)
{
    // Each read is capped at 1 MiB and blocks until the synthesiser has produced sound or the
    // stream ends.
    return (*static_cast<StreamCookie*>(cookie))->read(buffer, qint64(std::min<uint64_t>(bytes, 1 << 20)));
}
// Cancelling closes the shared stream, which wakes any read that mpv is blocked in.
void streamCancel(void* cookie) { (*static_cast<StreamCookie*>(cookie))->close(); }
// Deletes only mpv's shared_ptr copy made in openStream; the stream lives on while SpeechSound or
// the writer still holds it.
void streamRelease(void* cookie) { delete static_cast<StreamCookie*>(cookie); }

MpvHandle::Options soundOptions(const MpvOptions& options)
{
    MpvHandle::Options o{{"idle", "yes"},
                         {"audio-fallback-to-null", "yes"},
                         {"load-scripts", "no"},
                         {"ytdl", "no"},
                         {"input-default-bindings", "no"},
                         {"audio-display", "no"},
                         {"vo", "null"},
                         {"audio-channels", "stereo"}};
    o.append(soundOutputOptions(options, QStringLiteral("speech")));
    return o;
}

} // namespace

SpeechSound::SpeechSound(const MpvOptions& options, QObject* parent)
    : QObject(parent), mpv_(soundOptions(options))
{
    mpv_.observeFlag("idle-active");
    mpv_.addStreamProtocol(kStreamProtocol, this, &SpeechSound::openStream);
    mpv_.setWakeup(this, [this] { drainEvents(); });
}

// On mpv's thread: only the stream of the last playStream call opens.
int SpeechSound::openStream(void* self, char* uri, mpv_stream_cb_info* info)
{
    auto* sound = static_cast<SpeechSound*>(self);
    const QByteArray wanted = QByteArray(kStreamProtocol) + "://";
    QMutexLocker lock(&sound->streamMutex_);
    // A URI with an earlier number, or any URI after closeStream, is refused, so mpv never opens a
    // superseded stream.
    if (!sound->stream_ || QByteArray(uri) != wanted + QByteArray::number(sound->streamNumber_))
        return MPV_ERROR_LOADING_FAILED;
    info->cookie = new StreamCookie(sound->stream_);
    info->read_fn = &streamRead;
    info->close_fn = &streamRelease;
    info->cancel_fn = &streamCancel;
    return 0;
}

void SpeechSound::playStream(std::shared_ptr<PcmStream> stream)
{
    quint64 number = 0;
    {
        QMutexLocker lock(&streamMutex_);
        // Closing the previous stream makes its writer fail and ends any read that mpv still runs
        // on it.
        if (stream_)
            stream_->close();
        stream_ = std::move(stream);
        number = ++streamNumber_;
    }
    playFile(QString::fromLatin1(kStreamProtocol) + QStringLiteral("://") + QString::number(number));
}

void SpeechSound::closeStream()
{
    QMutexLocker lock(&streamMutex_);
    if (stream_)
        stream_->close();
    stream_.reset();
}

void SpeechSound::playFile(const QString& path)
{
    startedFile_ = false;
    endedFile_ = false;
    entry_ = mpv_.loadFile(path);
    // A refused load still ends in finished, queued so that the caller has returned before it
    // arrives.
    if (entry_ == 0)
        QMetaObject::invokeMethod(this, &SpeechSound::finished, Qt::QueuedConnection);
}

void SpeechSound::stop()
{
    // Zeroed first, so handle ignores the events that the stop command causes.
    entry_ = 0;
    closeStream();
    mpv_.command({"stop"});
}

void SpeechSound::setGain(double dB)
{
    if (dB == gainDb_)
        return;
    gainDb_ = dB;
    // For example, -3.5 dB sets af to lavfi=[volume=volume=-3.50dB], while 0 clears the filter.
    mpv_.setString("af", dB == 0 ? QByteArray() : "lavfi=[volume=volume=" + QByteArray::number(dB, 'f', 2) + "dB]");
}

void SpeechSound::setPaused(bool paused) { mpv_.setFlag("pause", paused); }

void SpeechSound::drainEvents()
{
    while (const mpv_event* event = mpv_.nextEvent())
        handle(*event);
}

void SpeechSound::handle(const mpv_event& event)
{
    if (entry_ == 0)
        return;
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        // A start of any other entry clears the flag, so only the current entry's first playback
        // restart emits started.
        startedFile_ = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id == entry_;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (startedFile_ && !endedFile_) {
            startedFile_ = false; // once per sound
            emit started();
        }
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (end->playlist_entry_id != entry_)
            break;
        endedFile_ = true;
        // A file that could not be played leaves nothing to drain, and mpv may already be idle.
        if (end->reason != MPV_END_FILE_REASON_EOF) {
            entry_ = 0;
            emit finished();
        }
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        const bool idle = property->format == MPV_FORMAT_FLAG && *static_cast<int*>(property->data);
        // After a normal end, finished waits for mpv to go idle, so it comes only once the sound
        // has been heard out.
        if (endedFile_ && idle && qstrcmp(property->name, "idle-active") == 0) {
            entry_ = 0;
            emit finished();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace tov
