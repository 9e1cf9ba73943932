#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tov {

// The picture in the file, decoded at the largest size that fits into area with its aspect
// ratio kept (a JPEG is decoded at that size directly, not at its full size first). A null
// image when the file cannot be read as a picture.
QImage decodeFitted(const QString& path, const QSize& area);

// The rectangle of that size centred in area.
QRect centred(const QSize& size, const QSize& area);

} // namespace tov
