#include "schedule/calendar_rules.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "station/main_options.h"
#include "station/program_info.h"
#include "store/ini_file.h"
#include "store/regular_file.h"
#include "store/shared_folder.h"

#include <QRegularExpression>

namespace tov {
namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kCountSection = QStringLiteral("The number of Date");
const QString kCountKey = QStringLiteral("quantity");
const QString kDateSection = QStringLiteral("Holiday");

const char* const kWeekdayKeys[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};

// Times of day compare in whole seconds: a tick or a press lands anywhere inside its second,
// and the last second of the working hours still belongs to them.
QTime wholeSeconds(const QTime& t) { return QTime(t.hour(), t.minute(), t.second()); }

// "<number>Date", the key of one stop date.
bool isDateKey(const QString& key)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d+Date$"), QRegularExpression::CaseInsensitiveOption);
    return pattern.match(key).hasMatch();
}

} // namespace

CalendarRules::CalendarRules(const QString& dateFile, const Uses& uses) : dateFile_(dateFile), p_(uses)
{
    connect(&uses.options, &MainOptions::flagStored, this, &CalendarRules::onFlagStored);
}

bool CalendarRules::isWorkingTime(const QTime& t) const
{
    const MainOptions& o = p_.options;
    const QTime s = wholeSeconds(t);
    return !o.workingHoursOn() || (wholeSeconds(o.workStart()) <= s && s <= wholeSeconds(o.workEnd()));
}

bool CalendarRules::afterWorkingHours(const QTime& t) const
{
    const MainOptions& o = p_.options;
    return o.workingHoursOn() && wholeSeconds(t) > wholeSeconds(o.workEnd());
}

void CalendarRules::loadStopDates()
{
    IniFile ini;
    ini.setPath(dateFile_);
    // Every date listed counts, whatever the count says: a date added by hand often leaves
    // the count behind, and a wild count must not make the start wait.
    QStringList dates;
    for (const QString& key : ini.keyNames(kDateSection)) {
        if (isDateKey(key))
            dates << ini.readString(kDateSection, key).trimmed();
    }
    const QString count = ini.readString(kCountSection, kCountKey).trimmed();
    if (!count.isEmpty() && count != QString::number(dates.size()))
        reportFileFault(dateFile_, FileRead::CountMismatch);
    // Past dates leave the list; a date that cannot be read stays and never matches.
    const QDate today = p_.clock.now().date();
    dates.removeIf([&today](const QString& d) {
        const QDate date = QDate::fromString(d, kDateFormat);
        return d.isEmpty() || (date.isValid() && date < today);
    });
    dates.sort();
    stopDates_ = dates;
    const TidyUpInMemory tidyUp; // past dates leave a shared table in memory only
    saveStopDates();
    emit stopDatesChanged();
}

void CalendarRules::saveStopDates()
{
    IniTable table;
    IniTable::Section& holidays = table.addSection(kDateSection);
    for (int i = 0; i < stopDates_.size(); ++i)
        holidays.entries.append({QString::number(i) + QStringLiteral("Date"), stopDates_[i]});
    table.addSection(kCountSection).entries.append({kCountKey, QString::number(stopDates_.size())});
    IniFile ini;
    ini.setPath(dateFile_);
    ini.writeTable(table); // a failed write is not the operator's concern
}

void CalendarRules::addStopDate(const QDate& date)
{
    const QString text = date.toString(kDateFormat);
    if (!p_.ask(QStringLiteral("添加不需要定时播放的日期"),
                QStringLiteral("确实要添加") + text + QStringLiteral("这个日期为不播放的日期吗？")))
        return;
    if (stopDates_.contains(text)) {
        p_.dialogs.message(kMessageTitle, QStringLiteral("日期有重复，无法添加！"));
        return;
    }
    stopDates_.append(text);
    stopDates_.sort();
    saveStopDates();
    emit stopDatesChanged();
    emit ruleChanged();
}

void CalendarRules::deleteStopDate(int index)
{
    if (index < 0 || index >= stopDates_.size())
        return;
    stopDates_.removeAt(index);
    saveStopDates();
    emit stopDatesChanged();
    emit ruleChanged();
}

// A changed weekday stop waits for "立即生效", midnight or the next start.
void CalendarRules::onFlagStored(const QString& key)
{
    for (const char* weekday : kWeekdayKeys)
        if (key == QString::fromUtf8(weekday))
            emit ruleChanged();
}

std::optional<StopDayReason> CalendarRules::todayStopReason() const
{
    const QDate today = p_.clock.now().date();
    const int weekday = today.dayOfWeek() - 1; // Monday first, as the boxes
    if (weekday >= 0 && weekday < 7) {
        const QString box = QString::fromUtf8(kWeekdayKeys[weekday]);
        if (p_.options.isOn(box))
            return StopDayReason{QStringLiteral("每周停播"), box};
    }
    const QString date = today.toString(kDateFormat);
    if (stopDates_.contains(date))
        return StopDayReason{QStringLiteral("停播日期"), date};
    return std::nullopt;
}

} // namespace tov
