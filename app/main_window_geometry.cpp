/*
 * Builds the tab for the playback window's place: four fields for X, Y, width and height with save
 * and restore buttons, a group of six size presets, and two screen-size labels beside a button for
 * the secondary display. The only data flow here fills the fields: whenever the station loads its
 * main data, showStored writes the stored play rectangle into them. The buttons, presets and
 * labels are created with object names but get no connections in this file.
 */
#include "app/main_window_geometry.h"

#include "app/station.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>

namespace tov {
namespace {

// Index 0 is the custom size; each index is both the button's id in the QButtonGroup and the
// suffix of its object name.
const char* const kPresets[] = {"自定义大小", "1024*768", "1440*900", "1920*1200", "4096*2160", "2560*1440"};
// The last preset is checked when the tab is built.
constexpr int kInitialPreset = 5;

QPushButton* button(const QString& name, const QString& text, const QString& tooltip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    return b;
}

QLabel* screenSize(const QString& name, QWidget* parent)
{
    // Starts empty, centred, at least 120 pixels wide.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(120);
    return label;
}

} // namespace

GeometryPanel::GeometryPanel(Station& station, QWidget* parent) : QWidget(parent)
{
    // Fields and presets share the top row in equal columns, the screens span both below, and the
    // empty third row takes the spare height.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 8);
    grid->setSpacing(8);
    grid->addWidget(fieldsGroup(), 0, 0);
    grid->addWidget(presetGroup(), 0, 1);
    grid->addWidget(screensGroup(), 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Refreshed on every main load, so edits not saved are replaced by the stored rectangle.
    connect(&station, &Station::mainLoaded, this, [this, &station] { showStored(station.options().playRect()); });
}

QLineEdit* GeometryPanel::field(const QString& name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    return edit;
}

QWidget* GeometryPanel::fieldsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("播放窗口位置"), this);
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    left_ = field(QStringLiteral("txtPlayLeft"));
    top_ = field(QStringLiteral("txtPlayTop"));
    width_ = field(QStringLiteral("txtPlayWidth"));
    height_ = field(QStringLiteral("txtPlayHeight"));
    form->addRow(QStringLiteral("X"), left_);
    form->addRow(QStringLiteral("Y"), top_);
    form->addRow(QStringLiteral("宽"), width_);
    form->addRow(QStringLiteral("高"), height_);

    auto* commands = new QHBoxLayout;
    commands->addWidget(button(QStringLiteral("cmdSavePlaySize"), QStringLiteral("保存"), QString(), group));
    commands->addWidget(button(QStringLiteral("cmdRestorePlaySize"), QStringLiteral("还原"),
                               QStringLiteral("还原之前所保存的位置，包括：X，Y，W，H"), group));
    form->addRow(commands);
    return group;
}

QWidget* GeometryPanel::presetGroup()
{
    auto* group = new QGroupBox(QStringLiteral("尺寸"), this);
    auto* layout = new QGridLayout(group);
    auto* presets = new QButtonGroup(group);
    // Laid out column by column in three rows: index 4, for example, goes to row 1 (4 % 3), column
    // 1 (4 / 3).
    for (int i = 0; i < int(std::size(kPresets)); ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(kPresets[i]), group);
        option->setObjectName(QStringLiteral("OptSizeSet%1").arg(i));
        presets->addButton(option, i);
        layout->addWidget(option, i % 3, i / 3);
    }
    presets->button(kInitialPreset)->setChecked(true);
    return group;
}

QWidget* GeometryPanel::screensGroup()
{
    auto* group = new QGroupBox(QStringLiteral("显示器"), this);
    auto* layout = new QGridLayout(group);
    layout->addWidget(screenSize(QStringLiteral("lblMainScreen"), group), 0, 0);
    layout->addWidget(screenSize(QStringLiteral("lblSecondScreen"), group), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("主要显示器"), group), 1, 0, Qt::AlignCenter);
    layout->addWidget(new QLabel(QStringLiteral("辅助显示器"), group), 1, 1, Qt::AlignCenter);
    // The stretching empty column pushes the button to the right edge.
    layout->setColumnStretch(2, 1);
    // The button spans both label rows and is centred between them.
    layout->addWidget(button(QStringLiteral("cmdFindSecondScreen"), QStringLiteral("显示到辅助显示器"), QString(), group),
                      0, 3, 2, 1, Qt::AlignVCenter);
    return group;
}

void GeometryPanel::showStored(const QRect& rect)
{
    // Written as plain decimal numbers from the rectangle's left, top, width and height.
    left_->setText(QString::number(rect.left()));
    top_->setText(QString::number(rect.top()));
    width_->setText(QString::number(rect.width()));
    height_->setText(QString::number(rect.height()));
}

} // namespace tov
