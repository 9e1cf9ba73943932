#pragma once

class QLayout;
class QWidget;

namespace tov {

class Station;

// The seven main commands along the top. Play, previous and next go to the play queue; the
// play button shows the pause image while an item plays.
QLayout* makeCommandBar(Station& station, QWidget* parent);

} // namespace tov
