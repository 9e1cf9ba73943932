#pragma once

#include <QObject>

#include <functional>

namespace tov {
namespace platform {
class Clock;
class Timer;
} // namespace platform

class AdvertisingSeam;
class CalendarRules;
class DisplaySeam;
class MainOptions;
class MainVolume;
class MediaScheduler;
class PlayQueue;
struct RunningTask;
class ShutdownSeam;
class MediaTaskStore;
class SpeechSeam;
class Splash;
class StatusLine;

// Starts and stops the station's working day by the calendar rules: applyToday applies them
// (noPlayTime); stopWorking puts the station into its stopped state (falseAPP).
class WorkingDay : public QObject {
    Q_OBJECT
public:
    struct Uses {
        platform::Clock& clock;
        std::function<bool()> dialogOpen;
        const CalendarRules& rules;
        MainOptions& options;
        Splash& splash;
        StatusLine& status;
        RunningTask& running;
        PlayQueue& queue;
        MainVolume& mainVolume;
        MediaTaskStore& tasks;
        DisplaySeam& display;
        AdvertisingSeam& advertising;
        SpeechSeam& speech;
        ShutdownSeam& shutdown;
    };

    explicit WorkingDay(const Uses& uses);
    // The scheduler is built after the working day and started and stopped by it.
    void setScheduler(MediaScheduler& scheduler) { scheduler_ = &scheduler; }

    // "立即生效" is red while a changed rule waits to be applied.
    bool pending() const { return pending_; }
    void applyNow();

    void applyToday();
    void stopWorking(bool stopDay);
    bool working() const { return working_; }
    // Today's rules have been applied once since the start.
    bool applied() const { return !startingUp_; }
    // Stopped for a stop day rather than outside the working hours.
    bool stopDay() const { return stopDay_; }

    // tmrFreeTask: the start delay before advertising begins.
    bool advertisingDelayRunning() const;

signals:
    void pendingChanged(bool pending);

private:
    void setPending(bool pending);
    void onWorkingHoursStored();

    Uses p_;
    MediaScheduler* scheduler_ = nullptr;
    platform::Timer* advertisingDelay_; // tmrFreeTask
    bool pending_ = false;
    bool working_ = false;
    bool stopDay_ = false;
    bool firstSpeechStart_ = true;
    bool startingUp_ = true;
};

} // namespace tov
