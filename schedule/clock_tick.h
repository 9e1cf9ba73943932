#pragma once

#include "platform/system_services.h"
#include "schedule/hourly_chime.h"
#include "schedule/progress_display.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

namespace tov {
namespace platform {
class Clock;
class MediaPlayer;
class Timer;
class Trace;
} // namespace platform

class DisplaySeam;
class MainOptions;
class MediaScheduler;
class ShutdownSeam;
class MediaTaskStore;
class SpeechSeam;
class WorkingDay;

// Timer_LCD: the main window's clock. Every tick, in this order: the hot keys of the playback
// window, the timed shutdown, the hourly chime, the date and time, the overlay clock, the new
// day, the progress display. Once started it never stops.
class ClockTick : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 900;

    struct Uses {
        platform::Clock& clock;
        platform::SystemServices& system;
        platform::Trace& trace;
        MainOptions& options;
        WorkingDay& workingDay;
        MediaTaskStore& tasks;
        const MediaScheduler& scheduler;
        platform::MediaPlayer& player;
        DisplaySeam& display;
        SpeechSeam& speech;
        ShutdownSeam& shutdown;
    };

    explicit ClockTick(const Uses& uses, QObject* parent = nullptr);

    // With the main part: the day it loaded is today, and the next chime plays its tone.
    void start();

    ProgressDisplay& progress() { return progress_; }
    const QString& dateText() const { return dateText_; }
    const QString& timeText() const { return timeText_; }

signals:
    void timeShown(const QString& date, const QString& time);
    // The clock over the video shows this time.
    void overlayClockDue(const QDateTime& now);
    // Midnight (or any change of date) passed: the day's rules and tasks are applied again.
    void newDay();

private:
    void tick();
    void watchHotKeys();
    void checkTimedShutdown(const QDateTime& now);
    void showTime(const QDateTime& now);
    void showOverlayClock(const QDateTime& now);
    void checkNewDay(const QDate& today);
    bool keysDown(platform::SystemServices::Key functionKey) const;

    Uses p_;
    platform::Timer* secondTimer_; // Timer_LCD
    HourlyChime chime_;
    ProgressDisplay progress_;
    QDate today_;
    QDateTime lastShutdownSecond_;
    QDate shownDate_; // dateText_ is written once a day
    QString dateText_;
    QString timeText_;
};

} // namespace tov
