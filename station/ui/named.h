#pragma once

#include <QLatin1String>

namespace tov {

// A control under the object name it had in the older program: the tests and the desktop
// probes find it by that name.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace tov
