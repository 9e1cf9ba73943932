#pragma once

#include <QString>

namespace tov {

class DataFolder;

// A media entry of a table as a file to open: a relative path is taken from the data
// folder, so one table serves every station that shares it; an absolute path or a stream
// address stays as it is.
QString mediaFile(const DataFolder& folder, const QString& entry);

} // namespace tov
