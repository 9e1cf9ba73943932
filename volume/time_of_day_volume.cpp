/*
 * Sets the main volume by time of day. tmrTravelpeak fires every second; onTimer lets checkPeak
 * run, and checkPeak gives MainVolume 100 inside a stored period and the off-peak volume outside
 * one. The settings live in one section of the control file. load reads them and starts the timer,
 * so it must run first. Adding or removing a period saves the list. An off-peak volume typed by
 * the operator takes effect, or is written, only when it is valid.
 */
#include "volume/time_of_day_volume.h"

#include "platform/clock.h"
#include "platform/clock_texts.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "station/main_options.h"
#include "station/main_volume.h"
#include "station/program_info.h"
#include "store/ini_file.h"

namespace tov {
namespace {

const QString kOnKey = QStringLiteral("DynamicVol");
const QString kIdleKey = QStringLiteral("IdleVol");
const QString kPeriodsKey = QStringLiteral("Travelpeak");
const QString kSeparator = QStringLiteral("//");
const QString kMinutes = QStringLiteral("HH:mm");
constexpr int kPeriodsSize = 1024;

} // namespace

TimeOfDayVolume::TimeOfDayVolume(Uses uses, QObject* parent)
    : QObject(parent), p_(std::move(uses)),
      peakCheck_(
          p_.clock.createTimer(QStringLiteral("tmrTravelpeak"), kTimerMs, this, platform::Timer::Kind::SecondTick))
{
    connect(peakCheck_, &platform::Timer::timeout, this, &TimeOfDayVolume::onTimer);
    connect(&p_.options, &MainOptions::flagStored, this, &TimeOfDayVolume::onFlagStored);
}

void TimeOfDayVolume::load()
{
    IniFile ini;
    ini.setPath(p_.controlFile);
    const int idle = ini.readInt(kSection, kIdleKey);
    // A stored value outside 1 to 100 falls back to 50: 0 gives 50, and 120 gives 50.
    idleVolume_ = idle >= 1 && idle <= kPeakVolume ? idle : kDefaultIdleVolume;
    idleText_ = QString::number(idleVolume_);
    periods_.clear();
    // Stored as "//08:00-09:30//17:00-18:00". The empty piece before the first separator is
    // skipped.
    for (const QString& period : ini.readString(kSection, kPeriodsKey, kPeriodsSize).split(kSeparator))
        if (!period.isEmpty())
            periods_ << period;
    // For "HH:mm" texts, text order is also time order.
    periods_.sort();
    emit settingsChanged();
    peakCheck_->start();
}

bool TimeOfDayVolume::overridesVolume() const { return p_.options.isOn(kOnKey); }

int TimeOfDayVolume::volumeNow() const { return peakActive_ ? kPeakVolume : idleVolume_; }

// Periods compare as "HH:mm" texts, both ends included: 09:30 still belongs to 08:00-09:30.
void TimeOfDayVolume::checkPeak()
{
    if (!overridesVolume())
        return;
    const QString now = platform::minuteText(p_.clock.now().time());
    // Reset on every check, so a period that has ended turns the peak off.
    peakActive_ = false;
    for (const QString& period : periods_) {
        // "HH:mm-HH:mm": the fields before the first dash and between the first and a second one.
        const qsizetype dash = period.indexOf(QLatin1Char('-'));
        // "08:00-09:30" gives start "08:00" and end "09:30". A period with no dash gets an empty
        // end, so "now <= end" fails and it never matches.
        const QStringView start = QStringView(period).left(dash);
        const QStringView rest = dash < 0 ? QStringView() : QStringView(period).mid(dash + 1);
        const QStringView end = rest.left(rest.indexOf(QLatin1Char('-')));
        if (start <= now && now <= end) {
            peakActive_ = true;
            break;
        }
    }
    // Set on every check, even when nothing changed.
    p_.mainVolume.setVolume(volumeNow());
}

// Off, the timer still wakes each minute; an announcement holds the volume until it ends.
void TimeOfDayVolume::onTimer()
{
    if (!overridesVolume() && p_.clock.now().time().second() != 0)
        return;
    // This tick is skipped. While the volume is on, the next second's tick tries again.
    if (p_.speech.announcementInProgress())
        return;
    checkPeak();
}

// chkDynamicVol: turning it either way hands the volume operation 50, which off means 50.
void TimeOfDayVolume::onFlagStored(const QString& key)
{
    if (key != kOnKey)
        return;
    // The peak volume checkPeak may set is replaced by 50 at once. While on, the next tick sets it
    // again within a second.
    checkPeak();
    p_.mainVolume.setVolume(kDefaultIdleVolume);
}

// A half-typed or mistyped field must not silence the station: only a valid value takes over.
void TimeOfDayVolume::setIdleVolumeText(const QString& text)
{
    // The text is kept even when invalid, so the field shows what was typed. " 80 " sets 80; "8o"
    // leaves the volume as it was.
    idleText_ = text;
    if (idleVolumeValid())
        idleVolume_ = text.trimmed().toInt();
}

bool TimeOfDayVolume::isPeriod(const QTime& start, const QTime& end)
{
    const QString from = start.toString(kMinutes);
    const QString to = end.toString(kMinutes);
    // Compared as minute texts, so seconds are dropped. "12:00" to "12:00" is taken; "00:00" to
    // "00:00" is not.
    return !(from == QLatin1String("00:00") && to == QLatin1String("00:00")) && to >= from;
}

bool TimeOfDayVolume::addPeriod(const QTime& start, const QTime& end)
{
    if (!isPeriod(start, end))
        return false;
    const QString from = start.toString(kMinutes);
    const QString to = end.toString(kMinutes);
    // A period already in the list can be added again.
    periods_ << from + QLatin1Char('-') + to;
    periods_.sort();
    emit settingsChanged();
    // The list changes in memory even when save refuses an invalid off-peak volume.
    save();
    return true;
}

void TimeOfDayVolume::removePeriod(int index)
{
    // -1, meaning no selection, falls out here.
    if (index < 0 || index >= periods_.size())
        return;
    periods_.removeAt(index);
    emit settingsChanged();
    save();
}

void TimeOfDayVolume::save()
{
    // With an invalid off-peak volume neither key is written.
    if (!writeIdleVolume())
        return;
    QString stored;
    for (const QString& period : periods_)
        stored += kSeparator + period;
    write(kPeriodsKey, stored);
}

// Periods are saved on every change, so closing only needs the off-peak volume.
bool TimeOfDayVolume::close() { return writeIdleVolume(); }

// An off-peak volume out of 1…100 is refused with a message, and nothing is written.
bool TimeOfDayVolume::writeIdleVolume()
{
    if (!idleVolumeValid()) {
        p_.dialogs.message(kMessageTitle, kInvalidIdleVolume);
        return false;
    }
    write(kIdleKey, idleText_.trimmed());
    return true;
}

bool TimeOfDayVolume::idleVolumeValid() const
{
    bool ok = false;
    // Empty or non-numeric text sets ok to false.
    const int volume = idleText_.trimmed().toInt(&ok);
    return ok && volume >= 1 && volume <= kPeakVolume;
}

void TimeOfDayVolume::write(const QString& key, const QString& value)
{
    IniFile ini;
    ini.setPath(p_.controlFile);
    ini.writeString(kSection, key, value);
}

} // namespace tov
