#pragma once

class QStatusBar;
class QWidget;

namespace tov {

class StatusLine;

// The status bar: the station's status fields, each label showing the start of its text.
QStatusBar* makeStatusBar(StatusLine& status, QWidget* parent);

} // namespace tov
