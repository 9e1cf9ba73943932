#pragma once

#include <QString>

namespace tov {

// The whole text of a file the operator imports: UTF-8, UTF-16 or GB18030 with a byte order
// mark, or without one GB18030 unless the bytes read as UTF-8 Chinese. Line breaks become
// "\n"; a missing, unreadable or oversized file reads as "".
QString readImportedText(const QString& path);

// The title a script imported from path gets: its file name without the extension.
QString importedTitle(const QString& path);

} // namespace tov
