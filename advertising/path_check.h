#pragma once

#include <QStringList>

namespace tov {

class DataFolder;

// The path check of the advertising lists: entries that are no stream address ("mms", any
// case, after trimming) and name no existing file or folder (a relative one taken from the
// data folder) leave the list; the others keep their order, as written.
QStringList keepExistingEntries(const QStringList& entries, const DataFolder& folder);

} // namespace tov
