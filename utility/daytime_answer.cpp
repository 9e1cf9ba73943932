#include "utility/daytime_answer.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace tov {
namespace {

// The Julian day of 1858-11-17, day 0 of the modified Julian days.
constexpr qint64 kModifiedJulianDayZero = 2400001;

} // namespace

std::optional<DaytimeAnswer> readDaytimeAnswer(const QByteArray& text)
{
    static const QRegularExpression line(QStringLiteral(
        "\\A\\n([0-9]{5}) ([0-9]{2})-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2}) [0-9]{2} [0-9] ([0-9]) +"
        "[0-9]{1,6}\\.[0-9] UTC\\(NIST\\) [*#] ?\\r?\\n?\\z"));
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return std::nullopt;
    const auto field = [&m](int i) { return m.capturedView(i).toInt(); };
    const QDate date(2000 + field(2), field(3), field(4));
    const QTime time(field(5), field(6), field(7));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The day number repeats the date: a line whose two disagree was damaged on the way.
    if (date.toJulianDay() - kModifiedJulianDayZero != field(1))
        return std::nullopt;
    return DaytimeAnswer{QDateTime(date, time, QTimeZone::utc()), m.capturedView(8) == QLatin1String("0")};
}

} // namespace tov
