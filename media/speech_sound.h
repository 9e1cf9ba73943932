#pragma once

#include "media/mpv_handle.h"
#include "media/mpv_player.h"
#include "media/pcm_stream.h"

#include <QMutex>
#include <QObject>

#include <memory>

namespace tov {

// Where speech is heard: an mpv instance of its own, as the synthesiser's own sound output
// fails without a sound card. Synthesised sound streams in as it is made, read by mpv from
// a PcmStream. One sound at a time; started and finished concern the sound of the last play
// call only.
class SpeechSound final : public QObject {
    Q_OBJECT
public:
    explicit SpeechSound(const MpvOptions& options, QObject* parent = nullptr);

    bool isValid() const { return mpv_.isValid(); }

    // Plays the stream, which starts with a WAVE header, as it fills.
    void playStream(std::shared_ptr<PcmStream> stream);
    void playFile(const QString& path);
    // The sound under way is dropped: neither started nor finished come for it any more.
    void stop();
    void setPaused(bool paused);
    // Evens the sounds played from now on, in dB.
    void setGain(double dB);

signals:
    void started();  // the sound has begun
    void finished(); // the sound has been heard to its end, or could not be played

private:
    void drainEvents();
    void handle(const struct mpv_event& event);
    void closeStream();
    static int openStream(void* self, char* uri, struct mpv_stream_cb_info* info);

    MpvHandle mpv_;
    QMutex streamMutex_; // mpv opens streams on its own thread
    std::shared_ptr<PcmStream> stream_;
    quint64 streamNumber_ = 0;
    qint64 entry_ = 0;       // the playlist entry of the sound under way
    bool startedFile_ = false;
    bool endedFile_ = false;
    double gainDb_ = 0; // its file has ended; finished once the output has drained
};

} // namespace tov
