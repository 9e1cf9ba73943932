#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace tov::platform {

// Fixed-format date and time texts, written digit by digit: the station shows or traces
// several of them every second, and Qt's general formatter costs microseconds each.
// Years outside 0..9999 and invalid values fall back to Qt's formatter (its texts).

// "yyyy-MM-dd"
QString dateText(const QDate& date);
// "HH:mm:ss"
QString timeText(const QTime& time);
// "HH:mm"
QString minuteText(const QTime& time);

} // namespace tov::platform
