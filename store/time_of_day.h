#pragma once

#include <QString>
#include <QTime>

namespace tov {

// A stored time of day; invalid when unreadable. Hours may lack their leading zero (the
// sample task starts at "9:00:00") and hand-edited files sometimes leave out the seconds.
QTime readTimeOfDay(const QString& text);

} // namespace tov
