/*
 * Tells pictures from other files by their first bytes alone, without decoding anything.
 */
#include "advertising/picture_file.h"

#include <QFile>

namespace tov {

bool looksLikePicture(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // At most eight bytes are read, so a shorter file compares only what it has.
    const QByteArray head = file.read(8);
    return head.startsWith("\xFF\xD8\xFF") || head.startsWith("\x89PNG\r\n\x1A\n") || head.startsWith("BM");
}

} // namespace tov
