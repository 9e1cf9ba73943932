#include "platform/media_text.h"

#include <QFileInfo>

namespace tov::platform {

bool isStreamAddress(const QString& url) { return url.startsWith(QLatin1String("mms"), Qt::CaseInsensitive); }

QString mediaNameOf(const QString& url)
{
    if (url.isEmpty() || isStreamAddress(url))
        return url;
    return QFileInfo(url).completeBaseName();
}

QString playTimeString(double seconds)
{
    // NaN and negative values read as the start.
    const qint64 total = seconds > 0 ? static_cast<qint64>(seconds) : 0;
    const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString minutesAndSeconds = twoDigits(total / 60 % 60) + QLatin1Char(':') + twoDigits(total % 60);
    if (total < 3600)
        return minutesAndSeconds;
    return QString::number(total / 3600) + QLatin1Char(':') + minutesAndSeconds;
}

} // namespace tov::platform
