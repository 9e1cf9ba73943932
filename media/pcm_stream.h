#pragma once

#include <QByteArray>
#include <QMutex>
#include <QWaitCondition>

namespace tov {

// Sound handed from the synthesiser's thread to the player's reading thread as it is made.
// It holds at most a bounded amount: the writer waits while it is full, so memory stays the
// same however long the text. Either side may end it: the writer when the sound is complete
// (the reader then gets what is left, then the end), the reader when it stops listening
// (the writer's next write fails at once).
class PcmStream {
public:
    explicit PcmStream(qsizetype capacityBytes) : capacity_(capacityBytes) {}

    // Waits for room; false once the reader has closed the stream.
    bool write(const char* data, qsizetype size);
    // No more sound will come.
    void finish();
    // Waits for sound; the bytes copied into buffer, 0 at the end of the sound or once closed.
    qint64 read(char* buffer, qint64 size);
    // The reader stops listening: waiting writers and readers return.
    void close();
    // The writer no longer waits for room (someone waits for the writer to be done).
    void stopWaitingForRoom();

private:
    QMutex mutex_;
    QWaitCondition changed_;
    QByteArray buffer_;
    qsizetype capacity_;
    bool finished_ = false;
    bool closed_ = false;
    bool unbounded_ = false;
};

} // namespace tov
