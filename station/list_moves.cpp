/*
 * Moves one entry in a string list by swapping it with a neighbour or moving it to the front, and
 * returns its new index.
 */
#include "station/list_moves.h"

namespace tov {

int moveUp(QStringList& list, int index)
{
    if (index < 1 || index >= list.size())
        return index;
    list.swapItemsAt(index, index - 1);
    return index - 1;
}

int moveDown(QStringList& list, int index)
{
    if (index < 0 || index + 1 >= list.size())
        return index;
    list.swapItemsAt(index, index + 1);
    return index + 1;
}

int moveToTop(QStringList& list, int index)
{
    // Index 0 is already on top.
    if (index < 1 || index >= list.size())
        return index;
    list.move(index, 0);
    return 0;
}

} // namespace tov
