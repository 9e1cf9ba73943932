#include "display/clock_text.h"

namespace tov {

QString clockText(const QDateTime& now, bool withDate)
{
    const QString time = now.toString(QStringLiteral("HH:mm")) + QLatin1Char(' ');
    if (!withDate)
        return time;
    return now.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  ") + time;
}

} // namespace tov
