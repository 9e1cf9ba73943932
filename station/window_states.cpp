/*
 * Keeps each window's shown state; a real change is traced and announced through
 * visibilityChanged.
 */
#include "station/window_states.h"

#include "platform/trace.h"

namespace tov {

void WindowStates::setVisible(const QString& window, bool visible)
{
    const auto it = visible_.constFind(window);
    // Setting a state the window already has does nothing. A window never set still records its
    // first setVisible(false).
    if (it != visible_.constEnd() && it.value() == visible)
        return;
    visible_[window] = visible;
    trace_.record(QStringLiteral("window"), {{"name", window}, {"visible", visible}});
    emit visibilityChanged(window, visible);
}

} // namespace tov
