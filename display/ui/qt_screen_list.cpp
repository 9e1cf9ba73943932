/*
 * Lists display rectangles with the primary screen first and the others after it in Qt's order;
 * with no primary screen the list is empty.
 */
#include "display/ui/qt_screen_list.h"

#include <QGuiApplication>
#include <QScreen>

namespace tov {

QList<QRect> QtScreenList::geometries() const
{
    QList<QRect> list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return list;
    list << primary->geometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            list << screen->geometry();
    return list;
}

} // namespace tov
