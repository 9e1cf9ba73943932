#pragma once

#include <QString>
#include <QTime>

#include <functional>

namespace tov {
namespace platform {
class Trace;
}

class MainOptions;
class SpeechSeam;

// The spoken hour: in the first three minutes of each hour inside the working hours, as soon
// as no announcement runs, with the prompt tone just before it.
class HourlyChime {
public:
    struct Uses {
        const MainOptions& options;
        SpeechSeam& speech;
        platform::Trace& trace;
        std::function<bool()> stationWorking; // the scheduler tick runs
    };

    // The chime may wait this many minutes into the hour for an announcement to end.
    static constexpr int kChimeMinutes = 3;
    // The tone plays first; the words follow once the hour is this many seconds old.
    static constexpr int kSpeakAfterSecond = 2;

    explicit HourlyChime(Uses uses) : p_(std::move(uses)) {}

    static QString text(int hour);

    // One clock tick at the time of day now.
    void tick(const QTime& now);

    // The start of the main part plays the tone before the next chime again.
    void resetTone() { tonePending_ = true; }

private:
    bool due(const QTime& now) const;
    bool insideWorkingHours(const QTime& now) const;

    Uses p_;
    bool tonePending_ = true;
    int lastChimeHour_ = 0;
};

} // namespace tov
