#pragma once

#include "advertising/advertising_settings.h"

namespace tov {

// 【IMAGE】.ini, the advertising file. Reading goes over the window's current settings in a
// fixed order, and a key that is missing or unusable leaves its setting as it was, except the
// switch time and the volume, which read as the number their text begins with (text without
// one gives "0"; a switch time is put into its range), and the two lists, which are replaced.
// Lists hold the entries listed, whatever their count says, without their missing files.
// A count that disagrees and a switch time out of range are reported as file faults.
namespace advertising_file {

inline const QString kFileName = QStringLiteral("【IMAGE】.ini");
// A hand-edited count is read up to this many entries, so a stray huge number cannot hang
// the station.
constexpr int kMaxEntries = 10000;
constexpr int kMinSwitchSeconds = 5;
constexpr int kMaxSwitchSeconds = 60;

void read(const QString& path, AdvertisingSettings& settings);
// Replaces the file in one write: the old file stays whole when the write fails.
bool write(const QString& path, const AdvertisingSettings& settings);

} // namespace advertising_file
} // namespace tov
