#pragma once

class QWidget;

namespace tov {

// Typing a time or date into its field works after a click too: a click inside a section
// selects it, so the digits typed replace it. Left alone, the click only moves the caret into
// a section that is already full, and every digit typed is refused. Applies to each time
// and date field inside the window.
void takeTypedDigits(QWidget* window);

} // namespace tov
