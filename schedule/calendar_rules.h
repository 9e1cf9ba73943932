#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QTime>

#include <functional>

namespace tov {
namespace platform {
class Clock;
class Dialogs;
class MediaPlayer;
class Timer;
} // namespace platform

class AdvertisingSeam;
class DisplaySeam;
class MainOptions;
class MainVolume;
class MediaScheduler;
class PlayQueue;
struct RunningTask;
class ShutdownSeam;
class SongStore;
class SpeechSeam;
class Splash;
class StatusLine;

// Stop dates, weekday stops and working hours: whether the station works today and now.
// applyToday applies them (noPlayTime); stopWorking puts the station into its stopped state
// (falseAPP).
class CalendarRules : public QObject {
    Q_OBJECT
public:
    struct Parts {
        platform::Clock& clock;
        platform::Dialogs& dialogs;
        std::function<bool(const QString& title, const QString& text)> ask;
        std::function<bool()> dialogOpen;
        MainOptions& options;
        Splash& splash;
        StatusLine& status;
        RunningTask& running;
        PlayQueue& queue;
        MainVolume& mainVolume;
        platform::MediaPlayer& player;
        SongStore& songs;
        DisplaySeam& display;
        AdvertisingSeam& advertising;
        SpeechSeam& speech;
        ShutdownSeam& shutdown;
    };

    static inline const QString kFileName = QStringLiteral("【DATE】.ini");

    CalendarRules(const QString& dateFile, const Parts& parts);
    // The scheduler is built after the rules and started and stopped by them.
    void setScheduler(MediaScheduler& scheduler) { scheduler_ = &scheduler; }

    // Working hours off, or t within them, bounds included.
    bool isWorkingTime(const QTime& t) const;

    // The stop dates, "yyyy-MM-dd", kept sorted (ListDateNoPlay).
    const QStringList& stopDates() const { return stopDates_; }
    void loadStopDates(); // iniNODateGet
    void saveStopDates(); // iniNoDateWrite
    // "增加": asks, refuses a date already listed.
    void addStopDate(const QDate& date);
    // "删除": the entry at index; nothing without a selection.
    void deleteStopDate(int index);
    // "立即生效" is red while a changed rule waits to be applied.
    bool pending() const { return pending_; }
    void applyNow();

    void applyToday();
    void stopWorking(bool stopDay);
    bool working() const { return working_; }

    // tmrFreeTask: the start delay before advertising begins.
    bool advertisingDelayRunning() const;

signals:
    void stopDatesChanged();
    void pendingChanged(bool pending);

private:
    void setPending(bool pending);
    void onFlagStored(const QString& key);
    void onWorkingHoursStored();
    bool todayIsStopDay() const;

    QString dateFile_;
    Parts p_;
    MediaScheduler* scheduler_ = nullptr;
    platform::Timer* tmrFreeTask_;
    QStringList stopDates_;
    bool pending_ = false;
    bool working_ = false;
    bool firstSpeechStart_ = true;
};

} // namespace tov
