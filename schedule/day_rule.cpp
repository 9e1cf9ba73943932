#include "schedule/day_rule.h"

namespace tov {

QChar weekdayCharacter(const QDate& date)
{
    static const QString week = QStringLiteral("一二三四五六日");
    return date.isValid() ? week.at(date.dayOfWeek() - 1) : QChar();
}

bool isDueOn(const QString& device, const QDate& date)
{
    // An invalid date would test for an empty text, which every rule contains.
    if (!date.isValid())
        return false;
    return device.contains(QStringLiteral("每天")) || device.contains(date.toString(QStringLiteral("yyyy-MM-dd")))
        || device.contains(weekdayCharacter(date));
}

} // namespace tov
