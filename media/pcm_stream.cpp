/*
 * A bounded byte queue between one writing and one reading thread: one mutex guards the buffer and
 * flags, and one wait condition, woken on every change, lets each waiter recheck its own
 * condition.
 */
#include "media/pcm_stream.h"

#include <algorithm>
#include <cstring>

namespace tov {

bool PcmStream::write(const char* data, qsizetype size)
{
    QMutexLocker lock(&mutex_);
    while (size > 0) {
        while (!closed_ && !unbounded_ && buffer_.size() >= capacity_)
            changed_.wait(&mutex_);
        // A close makes the write return false even after part of its data went in.
        if (closed_)
            return false;
        // Only what fits is copied, so a large write goes in several pieces as the reader frees
        // room; once unbounded, the rest goes in at once.
        const qsizetype room = unbounded_ ? size : std::min(size, capacity_ - buffer_.size());
        buffer_.append(data, room);
        data += room;
        size -= room;
        changed_.wakeAll();
    }
    return true;
}

void PcmStream::finish()
{
    QMutexLocker lock(&mutex_);
    finished_ = true;
    changed_.wakeAll();
}

qint64 PcmStream::read(char* buffer, qint64 size)
{
    QMutexLocker lock(&mutex_);
    while (!closed_ && !finished_ && buffer_.isEmpty())
        changed_.wait(&mutex_);
    if (closed_)
        return 0;
    const qsizetype n = qsizetype(std::min<qint64>(size, buffer_.size()));
    std::memcpy(buffer, buffer_.constData(), size_t(n));
    buffer_.remove(0, n);
    changed_.wakeAll();
    return n;
}

void PcmStream::close()
{
    QMutexLocker lock(&mutex_);
    closed_ = true;
    buffer_.clear();
    changed_.wakeAll();
}

void PcmStream::stopWaitingForRoom()
{
    QMutexLocker lock(&mutex_);
    unbounded_ = true;
    changed_.wakeAll();
}

} // namespace tov
