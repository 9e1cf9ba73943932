#pragma once

#include <QStringList>

namespace tov {

// 上移, 下移, 置顶 on a list with one selected entry. Each returns the entry's new index;
// without a selection, or at the edge it would move past, nothing moves.
int moveUp(QStringList& list, int selected);
int moveDown(QStringList& list, int selected);
int moveToTop(QStringList& list, int selected);

} // namespace tov
