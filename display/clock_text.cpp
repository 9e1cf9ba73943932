/*
 * Builds the overlay clock text: the minute text and a trailing blank, with the date text and two
 * blanks before it when the date is wanted.
 */
#include "display/clock_text.h"

#include "platform/clock_texts.h"

namespace tov {

QString clockText(const QDateTime& now, bool withDate)
{
    const QString time = platform::minuteText(now.time()) + QLatin1Char(' ');
    if (!withDate)
        return time;
    return platform::dateText(now.date()) + QStringLiteral("  ") + time;
}

} // namespace tov
