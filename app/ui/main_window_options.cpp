/*
 * Builds the options tab: three groups of controls side by side above the calendar group, most of
 * them check boxes made by FlagBoxes for a main option key. Values the station changes come back
 * through its signals (start delay, colour slider, auto-start, loudness target, a fresh load).
 * They are shown with signals blocked or reach controls whose storing signal fires only for the
 * operator, so showing a value never stores it again. The message-reminder box also emits
 * messagePanelWanted when it is checked or hovered.
 */
#include "app/ui/main_window_options.h"

#include "app/station.h"
#include "app/ui/audio_device_box.h"
#include "app/ui/main_window_logo_row.h"
#include "schedule/ui/calendar_group.h"
#include "station/ui/flag_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tov {
namespace {

QHBoxLayout* flatRow(QWidget* host)
{
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

} // namespace

OptionsPanel::OptionsPanel(Station& station, QWidget* parent)
    : QWidget(parent), station_(station), flags_(new FlagBoxes(station.options(), this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // generalGroup creates autoRun_ and delay_, and displayGroup creates color_; the connections
    // and show calls at the end of the constructor need these to exist.
    grid->addWidget(generalGroup(), 0, 0);
    grid->addWidget(playbackGroup(), 0, 1);
    grid->addWidget(displayGroup(), 0, 2);
    auto* calendar = new CalendarGroup({.options = station.options(),
                                        .flags = *flags_,
                                        .stopDates = {.rules = station.schedule().rules,
                                                      .workingDay = station.schedule().workingDay,
                                                      .clock = station.platform().clock}},
                                       this);
    // The calendar spans all three columns of the second row; the empty third row takes any spare
    // height, so the two rows above keep their size.
    grid->addWidget(calendar, 1, 0, 1, 3);
    grid->setRowStretch(2, 1);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);

    MainOptions& options = station.options();
    connect(&options, &MainOptions::startDelayChanged, this, &OptionsPanel::showStartDelay);
    connect(&options, &MainOptions::colorSliderChanged, this, &OptionsPanel::showColor);
    // The auto-start entry lives outside the options; the load may have renewed it.
    connect(&station, &Station::mainLoaded, this, [this] { autoRun_->setChecked(station_.autoStart().isOn()); });
    connect(&station, &Station::mainLoaded, calendar, &CalendarGroup::pickToday);
    // setChecked does not emit clicked, so a change reported by autoStart is shown without being
    // sent back to it.
    connect(&station.autoStart(), &AutoStart::changed, autoRun_, &QCheckBox::setChecked);
    // The present values are shown once here, since the signals above only report later changes.
    showStartDelay(options.startDelay());
    showColor(options.colorSlider());
}

QGroupBox* OptionsPanel::group(const QString& title, const QList<QWidget*>& rows)
{
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(5);
    for (QWidget* line : rows)
        layout->addWidget(line);
    // Rows stack from the top; the stretch pushes them up when the group is taller than its
    // content.
    layout->addStretch();
    return box;
}

QCheckBox* OptionsPanel::flag(const QString& key)
{
    return flags_->make(key, this);
}

QGroupBox* OptionsPanel::generalGroup()
{
    return group(QStringLiteral("常规"), {autoRunRow(), flag(QStringLiteral("HideForm")), messagePanelBox(),
                                        flag(QStringLiteral("netTimeOnOff")), flag(QStringLiteral("TTSmainForm")),
                                        flag(QStringLiteral("自动返回列表")), utilityRow()});
}

QGroupBox* OptionsPanel::playbackGroup()
{
    return group(QStringLiteral("播放"),
                 {flag(QStringLiteral("DynamicVol")), flag(QStringLiteral("controlPlayForm")),
                  flag(QStringLiteral("fileNameshow")), flag(QStringLiteral("是否播放时全屏")),
                  flag(QStringLiteral("屏保")), flag(QStringLiteral("显示图片")), flag(QStringLiteral("滚动文字")),
                  flag(QStringLiteral("播音")), audioDeviceRow(), loudnessRow()});
}

QGroupBox* OptionsPanel::displayGroup()
{
    return group(QStringLiteral("显示"), {flag(QStringLiteral("时间显示")), flag(QStringLiteral("is_DateShow")),
                                        new LogoRow(station_, *flags_, this), flag(QStringLiteral("ListColor")),
                                        flag(QStringLiteral("预览列表")), colorRow()});
}

QCheckBox* OptionsPanel::messagePanelBox()
{
    messagePanelBox_ = flags_->make(MainOptions::kMessagePopUpKey, this, [this](bool on) {
        station_.options().setOn(MainOptions::kMessagePopUpKey, on);
        emit messagePanelWanted(on);
    });
    // The filter lets eventFilter see the pointer entering the box.
    messagePanelBox_->installEventFilter(this);
    return messagePanelBox_;
}

QWidget* OptionsPanel::autoRunRow()
{
    auto* host = new QWidget(this);
    QHBoxLayout* layout = flatRow(host);
    autoRun_ = new QCheckBox(QStringLiteral("开机自动启动延时"), host);
    autoRun_->setObjectName(QStringLiteral("chkAutoRun"));
    // clicked fires only for the operator, so autoStart is written only on a real click.
    connect(autoRun_, &QCheckBox::clicked, this, [this](bool on) { station_.autoStart().setOn(on); });

    delay_ = new QComboBox(host);
    delay_->setObjectName(QStringLiteral("cboDelayRun"));
    delay_->setToolTip(QStringLiteral("解决开机时播放窗口能延后全屏显示,建议选择20秒以上，广告播放时才有效。"));
    // One entry per whole second from kMinDelay to kMaxDelay, each carrying its seconds as item
    // data for findData in showStartDelay.
    for (int seconds = MainOptions::kMinDelay; seconds <= MainOptions::kMaxDelay; ++seconds)
        delay_->addItem(QString::number(seconds), seconds);
    // activated is the operator's choice only; a restored delay is not written back.
    connect(delay_, &QComboBox::activated, this,
            [this](int index) { station_.options().setStartDelay(delay_->itemData(index).toInt()); });

    layout->addWidget(autoRun_);
    layout->addWidget(delay_);
    layout->addWidget(new QLabel(QStringLiteral("秒"), host));
    layout->addStretch();
    return host;
}

QWidget* OptionsPanel::audioDeviceRow()
{
    auto* host = new QWidget(this);
    QHBoxLayout* layout = flatRow(host);
    layout->addWidget(new QLabel(QStringLiteral("声音输出"), host));
    layout->addWidget(new AudioDeviceBox(station_.options(), station_.platform().players, host), 1);
    return host;
}

QWidget* OptionsPanel::loudnessRow()
{
    auto* host = new QWidget(this);
    QHBoxLayout* layout = flatRow(host);
    MainOptions& options = station_.options();
    auto* target = new QSpinBox(host);
    target->setObjectName(QStringLiteral("spnLoudnessTarget"));
    target->setToolTip(QStringLiteral("每个节目均衡到的响度（LUFS）"));
    target->setRange(MainOptions::kLowestTargetLufs, MainOptions::kHighestTargetLufs);
    target->setSuffix(QStringLiteral(" LUFS"));
    // Set before valueChanged is connected, so the starting value is not stored back.
    target->setValue(options.loudnessTargetLufs());
    // Stored when the operator leaves the box or presses Enter, not at every step typed.
    target->setKeyboardTracking(false);
    connect(&options, &MainOptions::loudnessTargetChanged, target, [target](int lufs) {
        // Blocked so a value coming from the options does not return through valueChanged as a new
        // target.
        const QSignalBlocker quiet(target);
        target->setValue(lufs);
    });
    connect(target, &QSpinBox::valueChanged, this, [this](int lufs) { station_.options().setLoudnessTarget(lufs); });
    layout->addWidget(flag(MainOptions::kEvenLoudness));
    layout->addWidget(target);
    layout->addStretch();
    return host;
}

QWidget* OptionsPanel::colorRow()
{
    auto* host = new QWidget(this);
    QHBoxLayout* layout = flatRow(host);
    color_ = new QSlider(Qt::Horizontal, host);
    color_->setObjectName(QStringLiteral("sldColor"));
    // One value per step from 0 to 255.
    color_->setRange(0, 255);
    // One write when the operator lets go, not one per step of the drag.
    color_->setTracking(false);
    connect(color_, &QSlider::valueChanged, this, [this](int value) { station_.options().setColorSlider(value); });
    layout->addWidget(new QLabel(QStringLiteral("界面颜色"), host));
    layout->addWidget(color_, 1);
    return host;
}

// Two rows: three captions side by side need more than a third of the console. A button never
// gets less than its caption needs; the column widens instead.
QWidget* OptionsPanel::utilityRow()
{
    auto* host = new QWidget(this);
    auto* rows = new QVBoxLayout(host);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    auto* password = new QHBoxLayout;
    auto* backup = new QHBoxLayout;
    const auto add = [host](QHBoxLayout* row, const char* name, const char* caption, const char* tooltip) {
        auto* b = new QPushButton(QString::fromUtf8(caption), host);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tooltip));
        // Each button keeps its size hint, and the stretch added to each row gathers the spare
        // width at the right.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(b);
        return b;
    };
    UtilityParts& utility = station_.utility();
    connect(add(password, "cmdPassWord", "设置密码", ""), &QPushButton::clicked, &utility.password,
            &AdminPassword::openForChange);
    connect(add(backup, "cmdFileBak", "备份数据", "备份软件目录下的所有文件内容到指定的文件夹中"), &QPushButton::clicked,
            &utility.backup, [&utility] { utility.backup.open(BackupRestore::Button::Backup); });
    connect(add(backup, "cmdFileRestore", "还原数据", "还原指定文件夹中所有文件内容到软件目录下"), &QPushButton::clicked,
            &utility.backup, [&utility] { utility.backup.open(BackupRestore::Button::Restore); });
    // The password row holds one button and the backup row two; each gets its spacing and a
    // trailing stretch before being stacked.
    for (QHBoxLayout* row : {password, backup}) {
        row->setSpacing(6);
        row->addStretch();
        rows->addLayout(row);
    }
    return host;
}

void OptionsPanel::showStartDelay(int seconds)
{
    // findData gives -1 for a delay not in the list, and index -1 leaves no entry current.
    // setCurrentIndex does not emit activated, so nothing is stored.
    delay_->setCurrentIndex(delay_->findData(seconds));
}

void OptionsPanel::showColor(int value)
{
    // Blocked so showing a stored value does not write it back through valueChanged.
    const QSignalBlocker quiet(color_);
    color_->setValue(value);
}

bool OptionsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Hovering the message-reminder box asks for the panel without a click; the event is passed
    // on, never consumed.
    if (watched == messagePanelBox_ && event->type() == QEvent::Enter)
        emit messagePanelWanted(true);
    return QWidget::eventFilter(watched, event);
}

} // namespace tov
