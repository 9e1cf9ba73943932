/*
 * Draws the station's emblem with QPainter at any size: a blue rounded square, a white play
 * triangle and two white arcs, each placed in fractions of the size, and gathers six sizes into
 * one application icon.
 */
#include "app/ui/station_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace tov {

QPixmap stationEmblem(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 204));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.2, s * 0.2);

    QPainterPath play;
    play.moveTo(s * 0.28, s * 0.25);
    play.lineTo(s * 0.28, s * 0.75);
    play.lineTo(s * 0.62, s * 0.5);
    play.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(play);

    // At 16 pixels the width would be 0.96, so the 1-pixel floor keeps the arcs visible.
    QPen wave(Qt::white, std::max(1.0, s * 0.06), Qt::SolidLine, Qt::RoundCap);
    p.setPen(wave);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        const qreal r = s * (0.16 + 0.12 * i);
        // Angles are in sixteenths of a degree: each arc starts at −45° and sweeps 90°, opening to
        // the right; at 64 pixels the radii are about 10.2 and 17.9.
        p.drawArc(QRectF(s * 0.56 - r, s * 0.5 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    return pixmap;
}

QIcon stationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64, 128})
        icon.addPixmap(stationEmblem(size));
    return icon;
}

} // namespace tov
