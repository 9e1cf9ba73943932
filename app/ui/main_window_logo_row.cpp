/*
 * Builds the logo row: a flag box for the logo option and the X and Y fields, which are disabled
 * whenever the option is on. Checking or unchecking the box hands the fields' text to the overlay,
 * and a refusal puts the box back to the stored option.
 */
#include "app/ui/main_window_logo_row.h"

#include "app/station.h"
#include "station/ui/flag_boxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tov {

LogoRow::LogoRow(Station& station, FlagBoxes& flags, QWidget* parent)
    : QWidget(parent), station_(station)
{
    // The box's callback goes to store, so an operator's change is tried against the overlay
    // before it sticks.
    box_ = flags.make(OverlayState::kLogoOption, this, [this](bool on) { store(on); });
    left_ = field(QStringLiteral("txtLogoLeft"));
    top_ = field(QStringLiteral("txtLogoTop"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(box_);
    layout->addWidget(left_);
    layout->addWidget(new QLabel(QStringLiteral("Y"), this));
    layout->addWidget(top_);
    layout->addStretch();

    MainOptions& options = station.options();
    connect(&options, &MainOptions::flagChanged, this, [this](const QString& key, bool on) {
        if (key == OverlayState::kLogoOption)
            lockFields(on);
    });
    // A fresh load of the main options replaces whatever the fields hold with the stored position.
    connect(&station, &Station::mainLoaded, this, [this, &options] {
        left_->setText(options.logoLeft());
        top_->setText(options.logoTop());
    });
    left_->setText(options.logoLeft());
    top_->setText(options.logoTop());
    lockFields(options.isOn(OverlayState::kLogoOption));
}

QLineEdit* LogoRow::field(const QString& name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaximumWidth(48);
    return edit;
}

void LogoRow::store(bool on)
{
    // Top (Y) is passed before left (X). On refusal the box shows the option's stored state again.
    if (!station_.displayParts().overlay.applyLogoOption(on, top_->text(), left_->text()))
        box_->setChecked(station_.options().isOn(OverlayState::kLogoOption));
}

void LogoRow::lockFields(bool locked)
{
    left_->setEnabled(!locked);
    top_->setEnabled(!locked);
}

} // namespace tov
