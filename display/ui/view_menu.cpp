/*
 * Builds the exclusive, checkable items of the view menu from ViewStates and keeps their checks in
 * step with its state.
 */
#include "display/ui/view_menu.h"

#include "display/view_states.h"

#include <QActionGroup>
#include <QMenu>

namespace tov {

void addViewItems(QMenu& menu, ViewStates& views)
{
    auto* group = new QActionGroup(&menu);
    QList<QAction*> items;
    for (int n = 0; n < ViewStates::kStateCount; ++n) {
        QAction* item = menu.addAction(ViewStates::itemNames().at(n));
        item->setObjectName(QStringLiteral("mnuView%1").arg(n));
        item->setCheckable(true);
        item->setChecked(views.state() == n);
        group->addAction(item);
        // Triggering an item runs chooseViewState, so choosing an item has its effect, not just
        // the mark.
        QObject::connect(item, &QAction::triggered, &views, [&views, n] { views.chooseViewState(n); });
        items << item;
    }
    // The state also changes while the menu is open (a task starts, a detection ends).
    QObject::connect(&views, &ViewStates::stateChanged, group, [items](int n) { items.at(n)->setChecked(true); });
}

void popUpViewMenu(ViewStates& views, const QPoint& at)
{
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("mnuVideoManage"));
    menu->setTitle(QStringLiteral("视窗管理"));
    // The menu has no parent and deletes itself once closed, taking its actions and group with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addViewItems(*menu, views);
    menu->popup(at);
}

} // namespace tov
