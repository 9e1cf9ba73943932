#pragma once

#include <QImage>
#include <QString>

namespace tov {

// The overlay's see-through colour, RGB (128, 128, 128).
inline constexpr QRgb kKeyColour = 0xFF808080;

// A picture of the data folder with every pixel of exactly the key colour made transparent;
// a null image when the file is missing or unreadable.
QImage loadKeyedImage(const QString& path);

} // namespace tov
