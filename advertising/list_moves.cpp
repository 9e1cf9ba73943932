/*
 * Moves the selected entry of a list one place up, one place down or to the top, and returns where
 * it ended so the caller can reselect it.
 */
#include "advertising/list_moves.h"

namespace tov {
namespace {
bool selects(const QStringList& list, int index) { return index >= 0 && index < list.size(); }
} // namespace

int moveUp(QStringList& list, int selected)
{
    if (!selects(list, selected) || selected == 0)
        return selected;
    list.swapItemsAt(selected, selected - 1);
    return selected - 1;
}

int moveDown(QStringList& list, int selected)
{
    if (!selects(list, selected) || selected == list.size() - 1)
        return selected;
    list.swapItemsAt(selected, selected + 1);
    return selected + 1;
}

int moveToTop(QStringList& list, int selected)
{
    if (!selects(list, selected))
        return selected;
    // move shifts the entries above it down by one: [a, b, c] with 2 selected becomes [c, a, b],
    // not a swap.
    list.move(selected, 0);
    return 0;
}

} // namespace tov
