#pragma once

#include <QIcon>
#include <QPixmap>

namespace tov {

// The station's emblem, drawn rather than shipped: a play sign inside sound waves.
QPixmap stationEmblem(int size);
QIcon stationIcon();

} // namespace tov
