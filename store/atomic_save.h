#pragma once

#include <QByteArray>
#include <QString>

namespace tov::detail {

// Replaces the file by bytes so that a crash or power cut leaves the old or the new file,
// never a torn one; internal to store/.
bool saveAtomically(const QString& path, const QByteArray& bytes);

} // namespace tov::detail
