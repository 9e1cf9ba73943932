#pragma once

#include "media/mpv_handle.h"
#include "media/mpv_player.h"
#include "media/wave_file.h"

#include <QObject>
#include <QTemporaryDir>

namespace tov {

// Where speech is heard: an mpv instance of its own, as the synthesiser's own sound output
// fails without a sound card. Synthesised sound goes through a temporary WAVE file. One
// sound at a time; started and finished concern the sound of the last play call only.
class SpeechSound final : public QObject {
    Q_OBJECT
public:
    explicit SpeechSound(const MpvOptions& options, QObject* parent = nullptr);

    bool isValid() const { return mpv_.isValid(); }

    void play(const Pcm& pcm);
    void playFile(const QString& path);
    // The sound under way is dropped: neither started nor finished come for it any more.
    void stop();
    void setPaused(bool paused);

signals:
    void started();  // the sound has begun
    void finished(); // the sound has been heard to its end, or could not be played

private:
    void drainEvents();
    void handle(const struct mpv_event& event);

    MpvHandle mpv_;
    QTemporaryDir folder_;
    qint64 entry_ = 0;       // the playlist entry of the sound under way
    bool startedFile_ = false;
    bool endedFile_ = false; // its file has ended; finished once the output has drained
    int fileTurn_ = 0;
};

} // namespace tov
