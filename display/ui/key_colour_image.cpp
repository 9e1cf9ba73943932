/*
 * Loads a picture, converts it to ARGB32, and turns every pixel exactly equal to kKeyColour into
 * fully transparent black.
 */
#include "display/ui/key_colour_image.h"

namespace tov {

QImage loadKeyedImage(const QString& path)
{
    QImage image(path);
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == kKeyColour)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

} // namespace tov
