#include "store/time_of_day.h"

#include <QHash>

namespace tov {

namespace {

QTime parsed(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QTime full = QTime::fromString(trimmed, QStringLiteral("H:m:s"));
    return full.isValid() ? full : QTime::fromString(trimmed, QStringLiteral("H:m"));
}

} // namespace

// The schedulers read the same few stored times every second, and parsing a time costs
// microseconds: each text is parsed once. Stations hold a few hundred distinct times; a
// stream of new ones only starts the memory afresh.
QTime readTimeOfDay(const QString& text)
{
    constexpr qsizetype kMostRemembered = 4096;
    thread_local QHash<QString, QTime> known;
    const auto found = known.constFind(text);
    if (found != known.cend())
        return *found;
    if (known.size() >= kMostRemembered)
        known.clear();
    const QTime time = parsed(text);
    known.insert(text, time);
    return time;
}

} // namespace tov
