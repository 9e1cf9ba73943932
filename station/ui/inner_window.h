#pragma once

class QPushButton;
class QWidget;

namespace tov {

// A window of the station that opens over the console (the first time; then where the
// operator leaves it) and closes from inside: Esc closes it, as does the button closeButton()
// makes. Without a window manager there is no title bar to close it by, and a window placed at
// the screen's corner could lie behind the console.
void keepInReach(QWidget* window);

// A window without a frame moves with the left button held on its background.
void dragByBackground(QWidget* window);

// "关闭", which closes the window (a window that refuses its close stays open).
QPushButton* closeButton(QWidget* window);

} // namespace tov
