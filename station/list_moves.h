#pragma once

#include <QStringList>

namespace tov {

// The move commands of every list window: 上移, 下移 and 置顶 move the entry at index up one,
// down one or to the top, the others keeping their order. Each returns the entry's new
// index, or index unchanged when there is nothing to move (no entry there, or at the edge).
int moveUp(QStringList& list, int index);
int moveDown(QStringList& list, int index);
int moveToTop(QStringList& list, int index);

} // namespace tov
