/*
 * Turns player URLs and play times into the text players show, treating "mms" addresses as streams
 * that stay unchanged.
 */
#include "platform/media_text.h"

#include <QFileInfo>

namespace tov::platform {

bool isStreamAddress(const QString& url) { return url.startsWith(QLatin1String("mms"), Qt::CaseInsensitive); }

QString mediaNameOf(const QString& url)
{
    if (url.isEmpty() || isStreamAddress(url))
        return url;
    // completeBaseName strips only the last extension: "/m/a.b.mp3" gives "a.b".
    return QFileInfo(url).completeBaseName();
}

QString playTimeString(double seconds)
{
    // NaN and negative values read as the start.
    const qint64 total = seconds > 0 ? static_cast<qint64>(seconds) : 0;
    const auto digit = [](qint64 n) { return QChar(u'0' + int(n)); };
    // Minutes wrap at 60 because whole hours go in front: 3725 s gives 62 minutes, shown as
    // "1:02:05".
    const qint64 minutes = total / 60 % 60;
    const QChar minutesAndSeconds[5]{digit(minutes / 10), digit(minutes % 10), u':', digit(total % 60 / 10),
                                     digit(total % 10)};
    if (total < 3600)
        return QString(minutesAndSeconds, 5);
    return QString::number(total / 3600) + QLatin1Char(':') + QString(minutesAndSeconds, 5);
}

} // namespace tov::platform
