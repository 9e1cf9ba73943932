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

// Enter in a field of the dialog presses no button: a dialog would otherwise make its first
// button the default one, and Enter in the name field would open a file chooser. Call it
// once every button is built.
void pressNoButtonOnEnter(QWidget* dialog);

} // namespace tov
