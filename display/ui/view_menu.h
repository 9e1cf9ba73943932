#pragma once

class QMenu;
class QPoint;

namespace tov {

class ViewStates;

// The five items of the view menu 视窗管理, the current state checked; choosing one applies it.
void addViewItems(QMenu& menu, ViewStates& views);

// The view menu on its own, popped up at a point of the desktop: from cmdVideoManage and
// from a right click on the playback window while the main window is shown.
void popUpViewMenu(ViewStates& views, const QPoint& at);

} // namespace tov
