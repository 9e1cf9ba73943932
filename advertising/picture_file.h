#pragma once

#include <QString>

namespace tov {

// Whether the file starts as a JPEG, PNG or BMP picture does. The slideshow skips what fails
// this without a word, so the picture before stays on screen.
bool looksLikePicture(const QString& path);

} // namespace tov
