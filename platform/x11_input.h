#pragma once

#include "platform/system_services.h"

#include <QList>

#include <bitset>

// Input state of the whole X11 desktop, read through the display Qt is connected to.
namespace tov::platform {

// Milliseconds since the last keyboard or pointer input; 0 without X11 or its screen saver
// extension.
qint64 x11IdleMs();
// Whether the key is held down anywhere on the desktop; false without X11. A round trip to
// the server.
bool x11KeyDown(SystemServices::Key key);
// The key codes of the key on the desktop's keyboard; none without X11.
QList<int> x11KeyCodes(SystemServices::Key key);
// Every key held down now, by key code; none without X11. A round trip to the server.
std::bitset<256> x11HeldKeys();
// Asks the server for every key press and release on the desktop as raw XInput 2 events,
// which reach the application's native event filters. Returns the XInput opcode that marks
// them, or -1 where there is no X11 or no XInput 2.
int x11SelectRawKeyEvents();
// Whether a compositing manager draws see-through windows; true where the desktop is not
// X11 (Wayland always composites).
bool x11WindowsComposited();
// Whether the X server lets clients draw through the graphics hardware (DRI3 or DRI2); false
// on a virtual server such as Xvfb, whose OpenGL is Mesa's software renderer.
bool x11DirectRendering();

} // namespace tov::platform
