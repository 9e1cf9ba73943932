#pragma once

#include "platform/system_services.h"

// Input state of the whole X11 desktop, read through the display Qt is connected to.
namespace tov::platform {

// Milliseconds since the last keyboard or pointer input; 0 without X11 or its screen saver
// extension.
qint64 x11IdleMs();
// Whether the key is held down anywhere on the desktop; false without X11.
bool x11KeyDown(SystemServices::Key key);
// Whether a compositing manager draws see-through windows; true where the desktop is not
// X11 (Wayland always composites).
bool x11WindowsComposited();

} // namespace tov::platform
