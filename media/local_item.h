#pragma once

#include <QString>

namespace tov {

// A local path that names something other than a regular file (a FIFO, a device, a socket,
// a folder). Opening such an item may block the player for good or play nothing, so it
// counts as a broken item without being opened. Stream addresses are never local.
bool isUnplayableLocalItem(const QString& url);

} // namespace tov
