#pragma once

class QWidget;

namespace tov {

namespace look {
// Dynamic property "pending" turns a button red in the console's style sheet: a change waits
// to be applied.
inline constexpr char kPending[] = "pending";
} // namespace look

// Sets or clears the mark and lets the style sheet see it at once.
void markPending(QWidget* button, bool pending);

} // namespace tov
