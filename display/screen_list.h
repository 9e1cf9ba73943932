#pragma once

#include <QList>
#include <QRect>

namespace tov {

// The displays of the desktop, in pixels of the virtual desktop, the primary one first.
class ScreenList {
public:
    virtual ~ScreenList() = default;
    virtual QList<QRect> geometries() const = 0;
};

} // namespace tov
