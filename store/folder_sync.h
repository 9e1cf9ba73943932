#pragma once

#include <QString>

namespace tov {

// Flushes a folder's entries (the files created, renamed or removed in it) to disk: a rename
// lives in its folder, and a power cut may undo one whose folder was not flushed.
bool flushFolder(const QString& folder);

} // namespace tov
