#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace tov {

// Another display beside the primary one, and where the playback window goes to fill it.
struct SecondaryDisplay {
    QRect fields; // X, Y, width, height for the geometry fields
    QSize size;   // the display's own size
};

// Probes right of, left of, below and above the primary display (screens[0]), in that
// order, as the window would land when put at that offset and maximised: on the display it
// overlaps most. The first display that is not the primary one wins. Its offset (the
// primary's width or height, with the sign of the direction) goes into that axis's field,
// the display's other coordinate into the other field.
std::optional<SecondaryDisplay> findSecondaryDisplay(const QList<QRect>& screens);

// "W*H", as the size labels show a display.
QString sizeText(const QSize& size);

} // namespace tov
