#include "schedule/calendar_rules.h"

#include "station/main_options.h"
#include "station/program_info.h"
#include "station/splash.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/media_player.h"
#include "schedule/day_rule.h"
#include "schedule/media_scheduler.h"
#include "station/main_volume.h"
#include "station/play_queue.h"
#include "station/running_task.h"
#include "station/seams.h"
#include "schedule/song_store.h"
#include "station/status_line.h"
#include "store/ini_file.h"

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

} // namespace

CalendarRules::CalendarRules(const QString& dateFile, const Parts& parts)
    : dateFile_(dateFile), p_(parts),
      tmrFreeTask_(parts.clock.createSingleShot(QStringLiteral("tmrFreeTask"), 0, this))
{
    connect(tmrFreeTask_, &platform::Timer::timeout, this, [this] { p_.advertising.start(); });
    connect(&parts.options, &MainOptions::flagStored, this, &CalendarRules::onFlagStored);
    connect(&parts.options, &MainOptions::workingHoursStored, this, &CalendarRules::onWorkingHoursStored);
}

bool CalendarRules::isWorkingTime(const QTime& t) const
{
    const MainOptions& o = p_.options;
    const QTime s = wholeSeconds(t);
    return !o.workingHoursOn() || (wholeSeconds(o.workStart()) <= s && s <= wholeSeconds(o.workEnd()));
}

void CalendarRules::loadStopDates()
{
    IniFile ini;
    ini.setPath(dateFile_);
    const int count = ini.readInt(kCountSection, kCountKey);
    QStringList dates;
    for (int i = 0; i < count; ++i)
        dates << ini.readString(kDateSection, QString::number(i) + QStringLiteral("Date")).trimmed();
    // Past dates leave the list; a date that cannot be read stays and never matches.
    const QDate today = p_.clock.now().date();
    dates.removeIf([&today](const QString& d) {
        const QDate date = QDate::fromString(d, kDateFormat);
        return d.isEmpty() || (date.isValid() && date < today);
    });
    dates.sort();
    stopDates_ = dates;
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
    setPending(true);
}

void CalendarRules::deleteStopDate(int index)
{
    if (index < 0 || index >= stopDates_.size())
        return;
    stopDates_.removeAt(index);
    saveStopDates();
    emit stopDatesChanged();
    setPending(true);
}

// A changed weekday stop waits for "立即生效", midnight or the next start.
void CalendarRules::onFlagStored(const QString& key)
{
    for (const char* weekday : kWeekdayKeys)
        if (key == QString::fromUtf8(weekday))
            setPending(true);
}

void CalendarRules::applyNow()
{
    setPending(false);
    applyToday();
}

// New working hours change which tasks are due today, then apply at once.
void CalendarRules::onWorkingHoursStored()
{
    p_.songs.load(false);
    applyNow();
}

void CalendarRules::setPending(bool pending)
{
    if (pending_ == pending)
        return;
    pending_ = pending;
    emit pendingChanged(pending);
}

bool CalendarRules::todayIsStopDay() const
{
    const QDate today = p_.clock.now().date();
    const int weekday = today.dayOfWeek() - 1; // Monday first, as the boxes
    if (weekday >= 0 && weekday < 7 && p_.options.isOn(QString::fromUtf8(kWeekdayKeys[weekday])))
        return true;
    return stopDates_.contains(today.toString(kDateFormat));
}

void CalendarRules::applyToday()
{
    if (todayIsStopDay()) {
        stopWorking(true);
        return;
    }
    const MainOptions& o = p_.options;
    if (o.workingHoursOn() && wholeSeconds(p_.clock.now().time()) > wholeSeconds(o.workEnd())) {
        stopWorking(false);
        return;
    }
    working_ = true;
    p_.display.clearInsertion(true);
    if (scheduler_)
        scheduler_->startTicks();
    tmrFreeTask_->start(o.startDelay() * 1000);
    if (!p_.dialogOpen())
        p_.splash.restart();
    if (!p_.advertising.mayPlayNow()) {
        p_.advertising.stopAndPause();
        p_.player.pause();
        p_.queue.subPlayMode(QStringLiteral("顺序"));
        p_.mainVolume.setVolume(50);
    }
    p_.speech.startSpeechTasks(firstSpeechStart_);
    firstSpeechStart_ = false;
}

void CalendarRules::stopWorking(bool stopDay)
{
    working_ = false;
    p_.display.restoreDefaultView();
    p_.display.hidePlaybackWindows();
    p_.queue.clear();
    p_.queue.stopCommand();
    if (scheduler_)
        scheduler_->stopTicks();
    p_.running.curStartText.clear();
    p_.running.curEndText.clear();
    p_.advertising.stopSlideshowTimer();
    p_.status.set(StatusLine::kMedia, QStringLiteral("不在工作时段内"));
    const bool stopDayShutdown = p_.options.isOn(QStringLiteral("noPlayCloseComputer"));
    if (!stopDayShutdown && p_.options.isOn(QStringLiteral("是否执行关机时间")))
        p_.status.set(StatusLine::kShutdown,
                      QStringLiteral("关机 ") + p_.options.shutdownTime().toString(QStringLiteral("HH:mm")));
    p_.speech.switchSpeechOff();
    if (stopDay && stopDayShutdown) {
        p_.status.set(StatusLine::kShutdown, QStringLiteral("正关机倒计时"));
        p_.shutdown.runShutdownSequence();
    }
}

bool CalendarRules::advertisingDelayRunning() const { return tmrFreeTask_->isActive(); }

} // namespace tov
