#pragma once

#include <QString>

namespace tov {

// How many seconds the media file at path lasts, as libmpv reads it; 0 when it is missing,
// cannot be read, or does not tell within a few seconds.
double probeDuration(const QString& path);

} // namespace tov
