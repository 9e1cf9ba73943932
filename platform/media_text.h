#pragma once

#include <QString>

namespace tov::platform {

// A stream address goes to the player as it is and plays until stopped.
bool isStreamAddress(const QString& url);

// The item's name as players show it: the file name without folder and extension, or a
// stream address as it is.
QString mediaNameOf(const QString& url);

// Whole seconds as "mm:ss", or "h:mm:ss" from one hour on.
QString playTimeString(double seconds);

} // namespace tov::platform
