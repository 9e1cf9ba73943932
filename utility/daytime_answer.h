#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace tov {

// One answer of a time server in the layout of the NIST daytime service:
//   "\n56000 14-01-22 03:12:45 00 0 0 612.3 UTC(NIST) *"
// a line feed, the modified Julian day, the date and time in UTC (two-digit year of 20yy),
// the daylight-saving code, the leap-second flag, the health ("0": healthy), the advance
// in milliseconds, "UTC(NIST)" and the on-time marker; then at most a blank and a line end.
struct DaytimeAnswer {
    QDateTime utc;
    bool healthy = false;
};

// The answer, or nothing when the text is not one complete, well-formed line of that layout
// (short, cut, garbled, a date or time that does not exist, or a day number that is not the
// date's): such a text never sets a clock.
std::optional<DaytimeAnswer> readDaytimeAnswer(const QByteArray& text);

} // namespace tov
