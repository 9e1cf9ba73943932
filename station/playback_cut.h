#pragma once

#include <QtGlobal>

#include <limits>
#include <optional>

namespace tov {

// Who cut the main playback last, and when: the play history tells by it why an item that
// did not play to its end stopped.
class PlaybackCut {
public:
    enum class By { Operator, Task, Stop };
    // The player reports a stop a moment after the call that caused it.
    static constexpr qint64 kReportDelayMs = 3000;

    void note(By who, qint64 nowMs)
    {
        by_ = who;
        atMs_ = nowMs;
    }
    // None when nobody told of a cut just now.
    std::optional<By> causeAt(qint64 nowMs) const
    {
        return nowMs - atMs_ <= kReportDelayMs ? std::optional(by_) : std::nullopt;
    }

private:
    By by_ = By::Operator;
    qint64 atMs_ = std::numeric_limits<qint64>::min() / 2;
};

} // namespace tov
