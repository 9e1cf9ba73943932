/*
 * Builds a top-level window for editing the time-of-day volume: an on/off check box kept in step
 * with a main option, a read-only peak volume over an editable off-peak volume, and a list of peak
 * periods with start and end pickers. Every edit goes straight to TimeOfDayVolume. The fields and
 * list are refilled only when it emits settingsChanged. Closing hides the window only if the
 * volume object agrees.
 */
#include "volume/ui/time_of_day_volume_window.h"

#include "station/main_options.h"
#include "station/ui/inner_window.h"
#include "station/ui/typed_time_fields.h"
#include "volume/time_of_day_volume.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tov {
namespace {

// One key ties together the flag lookup, the option writes and the flagChanged filter.
const QString kOnKey = QStringLiteral("DynamicVol");

// Only hours and minutes are shown, and each picker starts at 00:00.
QTimeEdit* minutesPicker(const QString& name, QWidget* parent)
{
    auto* picker = new QTimeEdit(QTime(0, 0), parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    return picker;
}

QLineEdit* volumeField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(3);
    field->setFixedWidth(48);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

} // namespace

TimeOfDayVolumeWindow::TimeOfDayVolumeWindow(TimeOfDayVolume& volume, MainOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window), volume_(volume), options_(options)
{
    setObjectName(QStringLiteral("frmDynamicVol"));
    setWindowTitle(QStringLiteral("音量管理"));
    keepInReach(this);

    // The flag is dereferenced unchecked, so kOnKey must be a flag MainOptions knows.
    const MainOptions::Flag* flag = MainOptions::flag(kOnKey);
    on_ = new QCheckBox(flag->caption, this);
    on_->setObjectName(flag->control);
    on_->setToolTip(flag->tooltip);
    // clicked fires only on user action, so the setChecked calls below never write the option
    // back.
    connect(on_, &QCheckBox::clicked, this, [this](bool on) { options_.setOn(kOnKey, on); });
    connect(&options_, &MainOptions::flagChanged, this, [this](const QString& key, bool on) {
        if (key == kOnKey)
            on_->setChecked(on);
    });
    // Set after both connections, so the box starts from the stored option.
    on_->setChecked(options_.isOn(kOnKey));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(on_);
    layout->addLayout(volumeRow());
    layout->addWidget(new QLabel(QStringLiteral("客流高峰时段"), this));
    periods_ = new QListWidget(this);
    periods_->setObjectName(QStringLiteral("ListDynamicVol"));
    layout->addWidget(periods_, 1);
    layout->addLayout(periodRow());
    takeTypedDigits(this);

    // Connected before the first showSettings call, which fills the fields once.
    connect(&volume_, &TimeOfDayVolume::settingsChanged, this, &TimeOfDayVolumeWindow::showSettings);
    showSettings();
}

// The two volumes as a fraction: peak over off-peak.
QLayout* TimeOfDayVolumeWindow::volumeRow()
{
    auto* busy = volumeField(QStringLiteral("txtBusyVol"), this);
    busy->setText(QString::number(TimeOfDayVolume::kPeakVolume));
    busy->setReadOnly(true);
    idle_ = volumeField(QStringLiteral("txtIdleVol"), this);
    // textEdited is not emitted by setText, so the refill in showSettings does not echo back into
    // the model.
    connect(idle_, &QLineEdit::textEdited, &volume_, &TimeOfDayVolume::setIdleVolumeText);
    auto* bar = new QFrame(this);
    bar->setFrameShape(QFrame::HLine);

    auto* grid = new QGridLayout;
    // Spanning all three rows keeps the label beside the whole fraction.
    grid->addWidget(new QLabel(QStringLiteral("音量系数 = "), this), 0, 0, 3, 1);
    grid->addWidget(busy, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("高峰时段音量"), this), 0, 2);
    grid->addWidget(bar, 1, 1);
    grid->addWidget(idle_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("其它时段音量"), this), 2, 2);
    // The empty stretching column keeps the fraction packed to the left.
    grid->setColumnStretch(3, 1);
    return grid;
}

QLayout* TimeOfDayVolumeWindow::periodRow()
{
    start_ = minutesPicker(QStringLiteral("DTPStartPeak"), this);
    end_ = minutesPicker(QStringLiteral("DTPEndPeak"), this);
    auto* add = new QPushButton(QStringLiteral("加入"), this);
    add->setObjectName(QStringLiteral("cmdAddPeak"));
    auto* remove = new QPushButton(QStringLiteral("移除"), this);
    remove->setObjectName(QStringLiteral("cmdRemovePeak"));
    connect(add, &QPushButton::clicked, this, &TimeOfDayVolumeWindow::add);
    // "加入" takes no period the list would refuse, so a click on it is never lost in silence.
    const auto offerAdd = [this, add] { add->setEnabled(TimeOfDayVolume::isPeriod(start_->time(), end_->time())); };
    // Either picker changing re-checks the pair. The call below sets the button for the starting
    // 00:00–00:00.
    connect(start_, &QTimeEdit::timeChanged, add, offerAdd);
    connect(end_, &QTimeEdit::timeChanged, add, offerAdd);
    offerAdd();
    // With no row selected currentRow is -1, and that value is passed on unchanged.
    connect(remove, &QPushButton::clicked, this, [this] { volume_.removePeriod(periods_->currentRow()); });

    auto* row = new QHBoxLayout;
    row->addWidget(start_);
    row->addWidget(new QLabel(QStringLiteral("至"), this));
    row->addWidget(end_);
    row->addWidget(add);
    row->addWidget(remove);
    row->addWidget(closeButton(this));
    return row;
}

void TimeOfDayVolumeWindow::showSettings()
{
    // Setting an unchanged text would still move the caret while the operator is typing there.
    if (idle_->text() != volume_.idleVolumeText())
        idle_->setText(volume_.idleVolumeText());
    // The list is rebuilt in the model's order, so a row index matches what removePeriod expects.
    periods_->clear();
    periods_->addItems(volume_.periods());
}

// A refused period leaves the pickers as they are, so the operator can correct them.
void TimeOfDayVolumeWindow::add()
{
    if (!volume_.addPeriod(start_->time(), end_->time()))
        return;
    start_->setTime(QTime(0, 0));
    end_->setTime(QTime(0, 0));
}

void TimeOfDayVolumeWindow::open()
{
    start_->setTime(QTime(0, 0));
    end_->setTime(QTime(0, 0));
    show();
    raise();
    activateWindow();
}

void TimeOfDayVolumeWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring first keeps the window open unless close() allows it. Hiding instead of closing
    // lets open() show the same window again.
    event->ignore();
    if (volume_.close())
        hide();
}

} // namespace tov
