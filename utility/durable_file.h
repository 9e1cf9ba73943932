#pragma once

#include <QByteArray>
#include <QString>

namespace tov {

// Writes that must survive a power cut before the next step may rely on them.

// Replaces path by bytes through a flushed temporary file beside it; a link at path is
// replaced, never written through.
bool writeDurably(const QString& path, const QByteArray& bytes);

} // namespace tov
