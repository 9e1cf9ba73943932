#pragma once

#include "platform/dialogs.h"
#include "station/program_info.h"
#include "store/ini_file.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QTime>


namespace tov {
namespace platform {
class Dialogs;
class Trace;
} // namespace platform

class AutoStart;
class MessageLog;

// The main window's options as stored in the options file and the shutdown time file.
// Loaded once at start in a fixed order; each change is written the moment it is made.
class MainOptions : public QObject {
    Q_OBJECT
public:
    // An on/off option: a check box whose key holds "0" or "1".
    struct Flag {
        QString section;
        QString key;
        QString control;
        QString caption;
        QString tooltip;
    };
    // Every flag, in the order they are restored at start.
    static const QList<Flag>& flags();
    static const Flag* flag(const QString& key);

    // Loudness evening: the flag and the level it brings every item to.
    static inline const QString kEvenLoudness = QStringLiteral("evenLoudness");
    static constexpr int kDefaultTargetLufs = -18;
    static constexpr int kLowestTargetLufs = -30;
    static constexpr int kHighestTargetLufs = -10;

    static constexpr int kMinDelay = 10;
    static constexpr int kMaxDelay = 60;
    static constexpr int kDefaultDelay = 20;
    static inline const QString kMessagePopUpKey = QStringLiteral("LogTips");
    static inline const QTime kDefaultWorkStart{8, 0, 10};
    static inline const QTime kDefaultWorkEnd{23, 59, 0};
    static inline const QTime kDefaultShutdown{23, 58, 50};

    MainOptions(const QString& controlFile, const QString& timerSetFile, platform::Trace& trace,
                platform::Dialogs& dialogs, MessageLog& log, AutoStart& autoStart);

    // Restores every option (getSelectControl), in the order that fixes the log lines it writes.
    // Each restored flag is announced through flagChanged, as a change would be, but not written.
    void load();

    bool isOn(const QString& key) const
    {
        // The ticks ask with the stored spelling many times a second: that is one hash lookup.
        if (const auto exact = flags_.constFind(key); exact != flags_.constEnd())
            return exact.value();
        return isOnInAnyCase(key);
    }
    void setOn(const QString& key, bool on);

    int startDelay() const { return startDelay_; }
    void setStartDelay(int seconds);

    bool workingHoursOn() const { return workingHoursOn_; }
    QTime workStart() const { return workStart_; }
    QTime workEnd() const { return workEnd_; }
    // chkWorkTime clicked: refused with a message when the window ends before it starts.
    bool setWorkingHours(bool on, const QTime& start, const QTime& end);

    QTime shutdownTime() const { return shutdownTime_; }
    // chkCloseComputer: the time is stored with the option when it is switched on.
    void setTimedShutdown(bool on, const QTime& time);

    int colorSlider() const { return colorSlider_; }
    void setColorSlider(int value);
    // The status bar menu item; stored, never read back.
    void setStatusBarHidden(bool hidden);
    // One value of the options file written at once, for a window that keeps the value itself.
    void storeOption(const QString& section, const QString& key, const QString& value) { writeOption(section, key, value); }

    QString logoTop() const { return logoTop_; }
    QString logoLeft() const { return logoLeft_; }
    int channel() const { return channel_; }
    // The sound output all players use ("" for the system's default), by the player's name.
    QString audioDevice() const { return audioDevice_; }
    void setAudioDevice(const QString& name);
    int loudnessTargetLufs() const { return targetLufs_; }
    void setLoudnessTarget(int lufs);
    QString ttsSetting(const QString& key) const { return ttsSettings_.value(key); }

signals:
    // A flag was restored or changed.
    void flagChanged(const QString& key, bool on);
    // The operator changed a flag and it was stored.
    void flagStored(const QString& key, bool on);
    void workingHoursStored();
    void startDelayChanged(int seconds);
    void workingHoursChanged();
    void timedShutdownChanged();
    void colorSliderChanged(int value);
    // Restored or changed.
    void audioDeviceChanged(const QString& name);
    // Restored or changed.
    void loudnessTargetChanged(int lufs);

private:
    void write(const QString& file, const QString& section, const QString& key, const QString& value);
    void writeOption(const QString& section, const QString& key, const QString& value);
    void loadFlags(const QStringList& keys);
    void loadStartDelay();
    void loadWorkingHours();
    void loadShutdownTime();
    void loadTtsSettings();
    void loadLogoPosition();
    void loadAudioDevice();
    void loadLoudnessTarget();

    QString controlFile_;
    QString timerSetFile_;
    platform::Trace& trace_;
    platform::Dialogs& dialogs_;
    MessageLog& log_;
    AutoStart& autoStart_;
    IniFile ini_;

    bool isOnInAnyCase(const QString& key) const;
    QHash<QString, bool> flags_; // by the key as stored; asked in any letter case
    int startDelay_ = kDefaultDelay;
    bool workingHoursOn_ = false;
    QTime workStart_ = kDefaultWorkStart;
    QTime workEnd_ = kDefaultWorkEnd;
    QTime shutdownTime_ = kDefaultShutdown;
    int colorSlider_ = 0;
    QString logoTop_ = QStringLiteral("0");
    QString logoLeft_ = QStringLiteral("0");
    int channel_ = 0;
    QString audioDevice_;
    int targetLufs_ = kDefaultTargetLufs;
    QMap<QString, QString> ttsSettings_;
};

} // namespace tov
