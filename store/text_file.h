#pragma once

#include <QString>

namespace tov {

// Whole text files in GB18030 (code page 936 for every GBK character). A missing or
// unreadable file reads as "". Writes replace the file atomically.
QString readGb18030Text(const QString& path);
bool writeGb18030Text(const QString& path, const QString& text);

} // namespace tov
