/*
 * Checks a stored number against its range and returns the replacement text only when one is
 * needed.
 */
#include "store/number_range.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace tov {

std::optional<QString> correctedNumber(const QString& value, const NumberRange& range)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = value.trimmed();
    // Blanks alone are not empty here, so they fail the digit match and get the fallback.
    if (value.isEmpty())
        return std::nullopt;
    if (!digits.match(text).hasMatch())
        return QString::number(range.fallback);
    bool fits = false;
    qlonglong number = text.toLongLong(&fits);
    // Too many digits count as the extreme, so "99999999999999999999" becomes range.max.
    if (!fits)
        number = text.startsWith(u'-') ? LLONG_MIN : LLONG_MAX;
    if (number >= range.min && number <= range.max)
        return std::nullopt;
    return QString::number(std::clamp<qlonglong>(number, range.min, range.max));
}

} // namespace tov
