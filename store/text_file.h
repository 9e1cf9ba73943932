#pragma once

#include "store/regular_file.h"

#include <QString>

namespace tov {

// Whole text files in GB18030 (code page 936 for every GBK character); UTF-8 and UTF-16
// files that editors save are read too. A missing or unreadable file, one that is no regular
// file and one larger than maxBytes read as "". Writes replace the file atomically.
QString readGb18030Text(const QString& path, qint64 maxBytes = kMaxDataFileBytes);
bool writeGb18030Text(const QString& path, const QString& text);
// Any file's bytes, replaced as atomically as a text.
bool writeWholeFile(const QString& path, const QByteArray& bytes);
// Adds text at the end of the file (created when missing) and syncs it: a crash loses at
// most the end of this text, never what was there.
bool appendGb18030Text(const QString& path, const QString& text);

} // namespace tov
