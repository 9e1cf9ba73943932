/*
 * Builds the window-placement tab from three groups (the four position fields with save and
 * restore, the preset radio buttons, and the two screen-size labels with a detect command) and
 * keeps them in step with PlayGeometry and ViewStates. Input goes one way: typing, preset clicks
 * and button presses go straight to the two model objects, and their change signals come back into
 * the show methods, which rewrite the widgets. The constructor builds every group before the first
 * show calls, because those calls read fields_, presets_ and save_, which only the group builders
 * set.
 */
#include "display/ui/geometry_panel.h"

#include "display/play_geometry.h"
#include "display/view_states.h"
#include "station/ui/pending_mark.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tov {
namespace {

// An empty tooltip string leaves the button with no tooltip.
QPushButton* button(const QString& name, const QString& text, const QString& tooltip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    return b;
}

// The minimum width keeps both size columns apart while the labels are still empty, before any
// sizes are shown.
QLabel* screenSize(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(120);
    return label;
}

} // namespace

GeometryPanel::GeometryPanel(const Uses& uses, QWidget* parent)
    : QWidget(parent), views_(uses.views), geometry_(uses.geometry)
{
    // Fields and presets share the top row, and the screens group spans both columns below them.
    // The stretch on empty row 2 takes the spare height so the groups stay at the top, and equal
    // column stretch splits the width evenly.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 8);
    grid->setSpacing(8);
    grid->addWidget(fieldsGroup(), 0, 0);
    grid->addWidget(presetGroup(), 0, 1);
    grid->addWidget(screensGroup(), 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // The models' signals only report later changes, so the current values are shown once here
    // before connecting.
    showFields();
    showPreset(geometry_.preset());
    showUnsaved(geometry_.unsaved());
    connect(&geometry_, &PlayGeometry::fieldsChanged, this, &GeometryPanel::showFields);
    connect(&geometry_, &PlayGeometry::presetChanged, this, &GeometryPanel::showPreset);
    connect(&geometry_, &PlayGeometry::unsavedChanged, this, &GeometryPanel::showUnsaved);
    connect(&views_, &ViewStates::screenSizesChanged, this, &GeometryPanel::showScreenSizes);
}

// Hands the panel's own screen list to ViewStates, so the labels fill the same way the detect
// button fills them.
void GeometryPanel::showLoadedScreenSizes() { views_.showScreenSizes(screens_); }

// The index is both the PlayGeometry::Field passed to edit() and the slot in fields_. textEdited
// fires only for typing, not for setText in showFields, so writing the model's text back does not
// edit the model again.
QLineEdit* GeometryPanel::field(const QString& name, int index)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    connect(edit, &QLineEdit::textEdited, this,
            [this, index](const QString& text) { geometry_.edit(PlayGeometry::Field(index), text); });
    fields_[index] = edit;
    return edit;
}

QWidget* GeometryPanel::fieldsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("播放窗口位置"), this);
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("X"), field(QStringLiteral("txtPlayLeft"), PlayGeometry::Left));
    form->addRow(QStringLiteral("Y"), field(QStringLiteral("txtPlayTop"), PlayGeometry::Top));
    form->addRow(QStringLiteral("宽"), field(QStringLiteral("txtPlayWidth"), PlayGeometry::Width));
    form->addRow(QStringLiteral("高"), field(QStringLiteral("txtPlayHeight"), PlayGeometry::Height));

    save_ = button(QStringLiteral("cmdSavePlaySize"), QStringLiteral("保存"), QString(), group);
    QPushButton* restore = button(QStringLiteral("cmdRestorePlaySize"), QStringLiteral("还原"),
                                  QStringLiteral("还原之前所保存的位置，包括：X，Y，W，H"), group);
    // Save and restore go to ViewStates rather than to PlayGeometry; the panel sees their result
    // only through the geometry signals.
    connect(save_, &QPushButton::clicked, &views_, &ViewStates::saveGeometry);
    connect(restore, &QPushButton::clicked, &views_, &ViewStates::restoreGeometry);
    auto* commands = new QHBoxLayout;
    commands->addWidget(save_);
    commands->addWidget(restore);
    form->addRow(commands);
    return group;
}

// Each radio button's id is its index in presetNames, which is both what choosePreset receives and
// what showPreset looks up. Buttons fill three rows column by column: index 4 goes to row 4 % 3 =
// 1, column 4 / 3 = 1.
QWidget* GeometryPanel::presetGroup()
{
    auto* group = new QGroupBox(QStringLiteral("尺寸"), this);
    auto* layout = new QGridLayout(group);
    presets_ = new QButtonGroup(group);
    const auto& names = PlayGeometry::presetNames();
    for (int i = 0; i < int(names.size()); ++i) {
        auto* option = new QRadioButton(names[i], group);
        option->setObjectName(QStringLiteral("OptSizeSet%1").arg(i));
        presets_->addButton(option, i);
        layout->addWidget(option, i % 3, i / 3);
    }
    connect(presets_, &QButtonGroup::idClicked, &geometry_, &PlayGeometry::choosePreset);
    return group;
}

QWidget* GeometryPanel::screensGroup()
{
    auto* group = new QGroupBox(QStringLiteral("显示器"), this);
    auto* layout = new QGridLayout(group);
    mainScreen_ = screenSize(QStringLiteral("lblMainScreen"), group);
    secondScreen_ = screenSize(QStringLiteral("lblSecondScreen"), group);
    layout->addWidget(mainScreen_, 0, 0);
    layout->addWidget(secondScreen_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("主要显示器"), group), 1, 0, Qt::AlignCenter);
    layout->addWidget(new QLabel(QStringLiteral("辅助显示器"), group), 1, 1, Qt::AlignCenter);
    layout->setColumnStretch(2, 1);
    QPushButton* detect = button(QStringLiteral("cmdFindSecondScreen"), QStringLiteral("显示到辅助显示器"), QString(), group);
    connect(detect, &QPushButton::clicked, this, [this] { views_.detectSecondaryDisplay(screens_); });
    // The detect button spans both label rows in column 3, and the stretch on empty column 2
    // pushes it to the right edge.
    layout->addWidget(detect, 0, 3, 2, 1, Qt::AlignVCenter);
    return group;
}

void GeometryPanel::showFields()
{
    for (int i = 0; i < int(fields_.size()); ++i) {
        const QString text = geometry_.text(PlayGeometry::Field(i));
        // Rewriting the text being typed would move the cursor to its end.
        if (fields_[i]->text() != text)
            fields_[i]->setText(text);
    }
}

// An id with no button checks nothing, so the last checked preset stays checked.
void GeometryPanel::showPreset(int preset)
{
    if (QAbstractButton* option = presets_->button(preset))
        option->setChecked(true);
}

// Flags the save button while the fields hold values that have not been saved.
void GeometryPanel::showUnsaved(bool unsaved)
{
    markPending(save_, unsaved);
}

void GeometryPanel::showScreenSizes()
{
    mainScreen_->setText(views_.primarySize());
    secondScreen_->setText(views_.secondarySize());
}

} // namespace tov
