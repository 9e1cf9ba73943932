#pragma once

#include <QLatin1String>
#include <QPushButton>

namespace tov {

// A control under the object name it had in the older program: the tests and the desktop
// probes find it by that name.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A push button under its older name, with the tip it shows under the pointer.
inline QPushButton* namedButton(const char* name, const QString& caption, const QString& tip = {})
{
    auto* button = named(new QPushButton(caption), name);
    button->setToolTip(tip);
    return button;
}

} // namespace tov
