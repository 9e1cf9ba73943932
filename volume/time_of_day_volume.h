#pragma once

#include "station/seams.h"

#include <QObject>
#include <QStringList>
#include <QTime>

namespace tov {
namespace platform {
class Clock;
class Dialogs;
class Timer;
} // namespace platform

class MainOptions;
class MainVolume;

// The time-of-day volume: a fixed peak volume in the operator's peak periods and the
// off-peak volume at all other times; while it is on, the tasks' own volumes do not count.
// Holds the settings of the volume window ("音量管理") as its model.
class TimeOfDayVolume : public QObject, public VolumeSeam {
    Q_OBJECT
public:
    static constexpr int kPeakVolume = 100;
    static constexpr int kDefaultIdleVolume = 50;
    static constexpr int kTimerMs = 1000;
    static inline const QString kSection = QStringLiteral("DynamicVol_Set");
    static inline const QString kInvalidIdleVolume = QStringLiteral("其它时段音量值输入有误！");

    struct Uses {
        platform::Clock& clock;
        platform::Dialogs& dialogs;
        MainOptions& options;
        SpeechSeam& speech;
        MainVolume& mainVolume; // the volume it decides while on
        QString controlFile;
    };

    explicit TimeOfDayVolume(Uses uses, QObject* parent = nullptr);

    // At start-up: the stored settings into the window's fields, and tmrTravelpeak running.
    void load();

    bool overridesVolume() const override;
    int volumeNow() const override;
    bool peakActive() const { return peakActive_; }
    void checkPeak();

    // txtIdleVol as the operator typed it.
    const QString& idleVolumeText() const { return idleText_; }
    void setIdleVolumeText(const QString& text);
    // ListDynamicVol: "HH:mm-HH:mm", sorted.
    const QStringList& periods() const { return periods_; }
    // "加入": false when refused (both 00:00, or the end before the start). The list is saved
    // when the off-peak volume is valid.
    bool addPeriod(const QTime& start, const QTime& end);
    // Whether "加入" takes these two times: not both 00:00, the end not before the start.
    static bool isPeriod(const QTime& start, const QTime& end);
    // "移除": nothing without a selection.
    void removePeriod(int index);
    // Closing the window: false keeps it open.
    bool close();

signals:
    void settingsChanged();

private:
    void onTimer();
    void onFlagStored(const QString& key);
    void save();
    bool writeIdleVolume();
    bool idleVolumeValid() const;
    void write(const QString& key, const QString& value);

    Uses p_;
    platform::Timer* peakCheck_; // tmrTravelpeak
    QString idleText_ = QString::number(kDefaultIdleVolume);
    int idleVolume_ = kDefaultIdleVolume; // the last valid txtIdleVol
    QStringList periods_;
    bool peakActive_ = false;
};

} // namespace tov
