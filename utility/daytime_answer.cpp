#include "utility/daytime_answer.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace tov {

std::optional<DaytimeAnswer> readDaytimeAnswer(const QByteArray& text)
{
    static const QRegularExpression line(QStringLiteral(
        "\\A\\n[0-9]{5} ([0-9]{2})-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2}) [0-9]{2} [0-9] ([0-9]) +"
        "[0-9]{1,6}\\.[0-9] UTC\\(NIST\\) [*#] ?\\r?\\n?\\z"));
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    const QRegularExpressionMatch m = line.match(QString::fromLatin1(text));
    if (!m.hasMatch())
        return std::nullopt;
    const auto field = [&m](int i) { return m.capturedView(i).toInt(); };
    const QDate date(2000 + field(1), field(2), field(3));
    const QTime time(field(4), field(5), field(6));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return DaytimeAnswer{QDateTime(date, time, QTimeZone::utc()), m.capturedView(7) == QLatin1String("0")};
}

} // namespace tov
