/*
 * Decodes a picture file straight to the size that fits an area, and places a size centred in an
 * area; the picture view uses both.
 */
#include "media/ui/picture_decoder.h"

#include <QImageReader>
#include <QRect>

namespace tov {

QImage decodeFitted(const QString& path, const QSize& area)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // A picture stored a quarter turn round reports its stored size, so the size is swapped to the
    // upright one for fitting, and the fitted size swapped back because the reader takes it in
    // stored orientation.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    if (size.isValid() && area.isValid() && !area.isEmpty()) {
        const QSize fitted = size.scaled(area, Qt::KeepAspectRatio);
        if (!fitted.isEmpty())
            reader.setScaledSize(reader.transformation() & QImageIOHandler::TransformationRotate90 ? fitted.transposed()
                                                                                                   : fitted);
    }
    return reader.read();
}

// The offset rounds toward zero: a width of 3 in an area 10 wide starts at x 3.
QRect centred(const QSize& size, const QSize& area)
{
    return QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

} // namespace tov
