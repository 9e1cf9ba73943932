#pragma once

class QStatusBar;
class QWidget;

namespace tov {

class ClockTick;
class StatusLine;

// The status bar: the station's status fields, each label showing the start of its text, and
// the date and time of the clock tick.
QStatusBar* makeStatusBar(StatusLine& status, ClockTick& clock, QWidget* parent);

} // namespace tov
