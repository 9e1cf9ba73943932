/*
 * Builds the station-wide stop settings: a row of weekday stop boxes, a row with working hours,
 * the chime box and the timed shutdown, and the stop dates box below. Clicks go to MainOptions,
 * and the widgets are redrawn from its workingHoursChanged and timedShutdownChanged signals, so
 * what is shown is what the options hold after each change. The option boxes are made by FlagBoxes
 * under their option keys.
 */
#include "schedule/ui/calendar_group.h"

#include "station/main_options.h"
#include "station/ui/flag_boxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tov {
namespace {

// The same key names the shutdown box and is read back by showTimedShutdown to enable the time
// picker.
const QString kShutdownKey = QStringLiteral("是否执行关机时间");

QTimeEdit* timePicker(const QString& name, QWidget* parent)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(name);
    // Hours and minutes only; no seconds are shown.
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    return picker;
}

QHBoxLayout* line()
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    return layout;
}

} // namespace

CalendarGroup::CalendarGroup(const Uses& uses, QWidget* parent)
    : QGroupBox(QStringLiteral("设置停播日期（控制所有项目）"), parent), options_(uses.options)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addLayout(weekdayRow(uses.flags));
    layout->addLayout(hoursRow(uses.flags));
    stopDates_ = new StopDatesBox(uses.stopDates, this);
    layout->addWidget(stopDates_);

    connect(&options_, &MainOptions::workingHoursChanged, this, &CalendarGroup::showWorkingHours);
    connect(&options_, &MainOptions::timedShutdownChanged, this, &CalendarGroup::showTimedShutdown);
    // Called once so the widgets start from the stored options before any signal.
    showWorkingHours();
    showTimedShutdown();
}

void CalendarGroup::pickToday() { stopDates_->pickToday(); }

QLayout* CalendarGroup::weekdayRow(FlagBoxes& flags)
{
    QHBoxLayout* layout = line();
    layout->addWidget(new QLabel(QStringLiteral("每周停播："), this));
    // Each weekday box uses its label as its key.
    for (const char* day : {"周一", "周二", "周三", "周四", "周五", "周六", "周日"})
        layout->addWidget(flags.make(QString::fromUtf8(day), this));
    layout->addSpacing(24);
    layout->addWidget(flags.make(QStringLiteral("noPlayCloseComputer"), this));
    layout->addStretch();
    return layout;
}

QLayout* CalendarGroup::hoursRow(FlagBoxes& flags)
{
    workTime_ = new QCheckBox(QStringLiteral("工作时段"), this);
    workTime_->setObjectName(QStringLiteral("chkWorkTime"));
    workTime_->setToolTip(QStringLiteral("不勾选则默认为全天播放，勾选则按时间段播放"));
    workStart_ = timePicker(QStringLiteral("DTPicStartTime"), this);
    workEnd_ = timePicker(QStringLiteral("DTPicEndTime"), this);
    alarm_ = flags.make(QStringLiteral("AlarmTell"), this);
    closeTime_ = timePicker(QStringLiteral("DTPCloseTime"), this);
    // The box passes its new state with the picker's current time, so the time is set before the
    // box is ticked.
    QCheckBox* shutdown = flags.make(kShutdownKey, this, [this](bool on) {
        options_.setTimedShutdown(on, closeTime_->time());
    });
    // A refused window (end before start) comes back through workingHoursChanged.
    connect(workTime_, &QCheckBox::clicked, this,
            [this](bool on) { options_.setWorkingHours(on, workStart_->time(), workEnd_->time()); });

    QHBoxLayout* layout = line();
    layout->addWidget(workTime_);
    layout->addWidget(workStart_);
    layout->addWidget(new QLabel(QStringLiteral("至"), this));
    layout->addWidget(workEnd_);
    layout->addSpacing(12);
    layout->addWidget(alarm_);
    layout->addSpacing(24);
    layout->addWidget(shutdown);
    layout->addWidget(closeTime_);
    layout->addStretch();
    return layout;
}

void CalendarGroup::showWorkingHours()
{
    const bool on = options_.workingHoursOn();
    workTime_->setChecked(on);
    workStart_->setTime(options_.workStart());
    workEnd_->setTime(options_.workEnd());
    // The window is fixed while it is in force; the hourly chime only makes sense inside one.
    workStart_->setEnabled(!on);
    workEnd_->setEnabled(!on);
    alarm_->setEnabled(on);
}

void CalendarGroup::showTimedShutdown()
{
    closeTime_->setTime(options_.shutdownTime());
    // The shutdown time can be changed only while the timed shutdown is off.
    closeTime_->setEnabled(!options_.isOn(kShutdownKey));
}

} // namespace tov
