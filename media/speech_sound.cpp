#include "media/speech_sound.h"

#include <mpv/client.h>

namespace tov {

namespace {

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
    if (!options.ao.isEmpty())
        o.append({"ao", options.ao.toUtf8()});
    if (!options.aoPcmFile.isEmpty())
        o.append({"ao-pcm-file", options.aoPcmFile.toUtf8()});
    return o;
}

} // namespace

SpeechSound::SpeechSound(const MpvOptions& options, QObject* parent)
    : QObject(parent), mpv_(soundOptions(options))
{
    mpv_.observeFlag("idle-active");
    mpv_.setWakeup(this, [this] { drainEvents(); });
}

void SpeechSound::play(const Pcm& pcm)
{
    // Two files in turn: mpv may still be reading the previous sound.
    fileTurn_ = 1 - fileTurn_;
    const QString path = folder_.filePath(QStringLiteral("speech-%1.wav").arg(fileTurn_));
    if (!folder_.isValid() || !writeMonoWave(path, pcm).isEmpty()) {
        entry_ = 0;
        QMetaObject::invokeMethod(this, &SpeechSound::finished, Qt::QueuedConnection);
        return;
    }
    playFile(path);
}

void SpeechSound::playFile(const QString& path)
{
    startedFile_ = false;
    endedFile_ = false;
    entry_ = mpv_.loadFile(path);
    if (entry_ == 0)
        QMetaObject::invokeMethod(this, &SpeechSound::finished, Qt::QueuedConnection);
}

void SpeechSound::stop()
{
    entry_ = 0;
    mpv_.command({"stop"});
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
