#pragma once

#include <QString>

#include <optional>

namespace tov::platform {

// How long a RIFF/WAVE file plays, from its format and data chunks; nothing when the file
// is missing or is not a WAVE file. A data chunk that claims more than the file holds (a
// recording cut short) counts only the bytes that are there.
std::optional<qint64> waveLengthMs(const QString& path);

} // namespace tov::platform
