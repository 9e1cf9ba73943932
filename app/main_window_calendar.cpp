/*
 * Builds the group box of stop rules: weekday stop flags, a working-hours window with its hourly
 * alarm, a timed shutdown, and a list of stop dates with add, delete and apply buttons. Flag boxes
 * come from FlagBoxes; working hours and shutdown are sent to MainOptions, and the widgets are
 * refreshed only from its workingHoursChanged and timedShutdownChanged signals, so what the boxes
 * show is what MainOptions holds. The date picker is set to the clock's today whenever the station
 * loads its main data.
 */
#include "app/main_window_calendar.h"

#include "app/main_window_flag_boxes.h"
#include "app/station.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tov {
namespace {

// The same key makes the shutdown box and decides in showTimedShutdown whether the close time may
// be edited.
const QString kShutdownKey = QStringLiteral("是否执行关机时间");
// The stop-date list shows five dates per row in cells of this size.
constexpr int kDateColumns = 5;
const QSize kDateCell{84, 22};

QTimeEdit* timePicker(const QString& name, QWidget* parent)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    return picker;
}

QPushButton* button(const QString& name, const QString& text, const QString& tooltip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    return b;
}

QHBoxLayout* line()
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(6);
    return layout;
}

} // namespace

CalendarGroup::CalendarGroup(Station& station, FlagBoxes& flags, QWidget* parent)
    : QGroupBox(QStringLiteral("设置停播日期（控制所有项目）"), parent), options_(station.options())
{
    // Rows are stacked in order: weekdays, hours, then the stop-date list.
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->addLayout(weekdayRow(flags));
    layout->addLayout(hoursRow(flags));
    layout->addLayout(stopDates());

    connect(&options_, &MainOptions::workingHoursChanged, this, &CalendarGroup::showWorkingHours);
    connect(&options_, &MainOptions::timedShutdownChanged, this, &CalendarGroup::showTimedShutdown);
    connect(&station, &Station::mainLoaded, this,
            [this, &station] { stopDate_->setDate(station.platform().clock.now().date()); });
    // Both rows are filled once from the stored options before any change signal arrives.
    showWorkingHours();
    showTimedShutdown();
}

QLayout* CalendarGroup::weekdayRow(FlagBoxes& flags)
{
    QHBoxLayout* layout = line();
    layout->addWidget(new QLabel(QStringLiteral("每周停播："), this));
    // Each weekday box is made by FlagBoxes from its key.
    for (const char* day : {"周一", "周二", "周三", "周四", "周五", "周六", "周日"})
        layout->addWidget(flags.make(QString::fromUtf8(day), this));
    layout->addSpacing(24);
    layout->addWidget(flags.make(QStringLiteral("noPlayCloseComputer"), this));
    layout->addStretch();
    return layout;
}

QLayout* CalendarGroup::hoursRow(FlagBoxes& flags)
{
    // The user's click goes out through clicked, not toggled, so setChecked in showWorkingHours
    // does not send the window back to MainOptions.
    workTime_ = new QCheckBox(QStringLiteral("工作时段"), this);
    workTime_->setObjectName(QStringLiteral("chkWorkTime"));
    workTime_->setToolTip(QStringLiteral("不勾选则默认为全天播放，勾选则按时间段播放"));
    workStart_ = timePicker(QStringLiteral("DTPicStartTime"), this);
    workEnd_ = timePicker(QStringLiteral("DTPicEndTime"), this);
    alarm_ = flags.make(QStringLiteral("AlarmTell"), this);
    closeTime_ = timePicker(QStringLiteral("DTPCloseTime"), this);
    // The close time is read at the moment the box is ticked, not when the time is later edited.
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

QLayout* CalendarGroup::stopDates()
{
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ListDateNoPlay"));
    list->setToolTip(QStringLiteral("列出未来不播放的日期或者节日"));
    // Left-to-right flow with wrapping in a fixed grid turns the list into a table of date cells.
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setGridSize(kDateCell);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Five 84-pixel cells (420) plus both frames, the always-on scroll bar and 4 pixels of slack,
    // so exactly five dates fit across.
    list->setFixedWidth(kDateColumns * kDateCell.width() + 2 * list->frameWidth()
                        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    // Four 22-pixel rows (88) plus the frames; more dates scroll.
    list->setFixedHeight(4 * kDateCell.height() + 2 * list->frameWidth());

    stopDate_ = new QDateEdit(this);
    stopDate_->setObjectName(QStringLiteral("DTP_NOplayDate"));
    stopDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    stopDate_->setCalendarPopup(true);

    auto* commands = new QGridLayout;
    commands->setSpacing(6);
    commands->addWidget(stopDate_, 0, 0, 1, 2);
    commands->addWidget(button(QStringLiteral("cmdAddNoPlayDate"), QStringLiteral("增加"),
                               QStringLiteral("增加不播放的日期"), this), 1, 0);
    commands->addWidget(button(QStringLiteral("cmdDelNoPlayDate"), QStringLiteral("删除"),
                               QStringLiteral("删除不播放的日期"), this), 1, 1);
    commands->addWidget(button(QStringLiteral("cmdResetRun"), QStringLiteral("立即生效"), QString(), this), 2, 0, 1, 2);
    // The empty row below the buttons takes the spare height, keeping the commands at the top.
    commands->setRowStretch(3, 1);

    QHBoxLayout* layout = line();
    auto* caption = new QLabel(QStringLiteral("停播日期："), this);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(caption);
    layout->addWidget(list);
    layout->addSpacing(8);
    layout->addLayout(commands);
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
    // Both ends are locked together; a change means switching the window off first.
    workEnd_->setEnabled(!on);
    alarm_->setEnabled(on);
}

void CalendarGroup::showTimedShutdown()
{
    closeTime_->setTime(options_.shutdownTime());
    // Like the working hours, the close time can be edited only while the shutdown flag is off.
    closeTime_->setEnabled(!options_.isOn(kShutdownKey));
}

} // namespace tov
