#pragma once

#include <QStringList>

namespace tov {

// The path check of the advertising lists: entries that are no stream address ("mms", any
// case, after trimming) and name no existing file or folder leave the list; the others keep
// their order.
QStringList keepExistingEntries(const QStringList& entries);

} // namespace tov
