#pragma once

#include "platform/dialogs.h"

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

namespace tov {

class MainOptions;
class WindowStates;
namespace platform {
class Trace;
}

// What the overlay window shows besides the up-moving text: the station logo and the clock.
// Follows the options of the main window, and the overlay's visibility follows the playback
// window's.
class OverlayState : public QObject {
    Q_OBJECT
public:
    static inline const QString kWindow = QStringLiteral("frmTopMost");
    static inline const QString kPlaybackWindow = QStringLiteral("frmPlay");
    static inline const QString kLogoOption = QStringLiteral("台标LOGO");
    static inline const QString kClockOption = QStringLiteral("时间显示");
    static inline const QString kDateOption = QStringLiteral("is_DateShow");
    static inline const QString kRangeMessage = QStringLiteral("超出范围或不是数字，请重新输入");

    // playbackSize: the playback window's width and height as the geometry fields hold them.
    OverlayState(MainOptions& options, platform::Dialogs& dialogs, platform::Trace& trace, WindowStates& windows,
                 QString controlFile, std::function<QSize()> playbackSize, QObject* parent = nullptr);

    bool logoShown() const { return logoShown_; }
    // Where the logo stands: the stored position.
    QPoint logoPosition() const;
    // chkLogo clicked with the texts of the two position fields. False when refused with a
    // message: then nothing is stored and the box returns to the stored state.
    bool applyLogoOption(bool on, const QString& top, const QString& left);

    bool clockShown() const { return clockShown_; }
    bool dateShown() const { return dateShown_; }
    const platform::StoredFont& clockFont() const { return clockFont_; }
    const QString& clockText() const { return clockText_; }
    // Written by the clock tick, in the format of clockText(now, dateShown()).
    void setClockText(const QString& text);
    // The clock tick's time, in the clock's format.
    void showTime(const QDateTime& now);
    // The clock settings window: "时间字体设置" opens the font chooser on the clock's font and
    // applies and stores the choice (a cancelled choice changes nothing); "增加日期".
    void chooseClockFont();
    void setClockFont(const platform::StoredFont& font);
    void setDateShown(bool on);
    // Reads 时间字体; a face that cannot be applied leaves the font as it was.
    void readClockFont();

    static platform::StoredFont initialClockFont();

    // While a subtitle shows with NoLogoTime, the logo and the clock give way to it and come
    // back as their options say once it is hidden.
    void giveWayToSubtitle(bool hidden);

signals:
    void logoChanged();
    void clockChanged();
    void clockTextChanged(const QString& text);
    // The clock was switched on or off by the operator: the clock settings window opens or
    // closes with it.
    void clockSettingsWanted(bool shown);

private:
    void onFlagChanged(const QString& key, bool on);
    void onFlagStored(const QString& key, bool on);
    void onWindowVisibility(const QString& window, bool visible);
    void setLogoShown(bool wanted);
    void setClockShown(bool wanted);
    void traceShown(const QString& what, bool shown);

    MainOptions& options_;
    platform::Dialogs& dialogs_;
    platform::Trace& trace_;
    WindowStates& windows_;
    QString controlFile_;
    std::function<QSize()> playbackSize_;

    bool logoWanted_ = false; // the options
    bool clockWanted_ = false;
    bool subtitleHolds_ = false;
    bool logoShown_ = false;
    bool clockShown_ = false;
    bool dateShown_ = false;
    platform::StoredFont clockFont_ = initialClockFont();
    QString clockText_;
    QDate clockDate_; // what clockText_ was written for
    int clockMinute_ = -1;
    bool clockWithDate_ = false;
};

} // namespace tov
