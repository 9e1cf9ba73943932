/*
 * Builds the main window's option check boxes from MainOptions' flag list and keeps each under its
 * lower-case key. A flagChanged announcement in any letter case then finds its box and checks or
 * clears it.
 */
#include "station/ui/flag_boxes.h"

#include "station/main_options.h"

#include <QCheckBox>

namespace tov {

FlagBoxes::FlagBoxes(MainOptions& options, QObject* parent) : QObject(parent), options_(options)
{
    connect(&options_, &MainOptions::flagChanged, this, &FlagBoxes::show);
}

QCheckBox* FlagBoxes::make(const QString& key, QWidget* parent, Store store)
{
    const MainOptions::Flag* flag = MainOptions::flag(key);
    Q_ASSERT(flag);
    auto* box = new QCheckBox(flag->caption, parent);
    box->setObjectName(flag->control);
    box->setToolTip(flag->tooltip);
    box->setChecked(options_.isOn(flag->key));
    // With no store given, a click writes this flag alone through setOn.
    if (!store)
        store = [this, key = flag->key](bool on) { options_.setOn(key, on); };
    // clicked is the operator's signal only: a box restored by show() never writes itself back.
    connect(box, &QCheckBox::clicked, this, std::move(store));
    boxes_.insert(flag->key.toLower(), box);
    return box;
}

void FlagBoxes::show(const QString& key, bool on)
{
    // A key without a made box is ignored.
    if (QCheckBox* box = boxes_.value(key.toLower()))
        box->setChecked(on);
}

} // namespace tov
