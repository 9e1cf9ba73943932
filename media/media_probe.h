#pragma once

#include <QString>

namespace tov {

// How many seconds the media file at path lasts, read from its header: kCannotPlay when it
// is missing or cannot be opened as media, 0 when it opens but does not tell its length in
// time.
constexpr double kCannotPlay = -1;
double probeDuration(const QString& path);

} // namespace tov
