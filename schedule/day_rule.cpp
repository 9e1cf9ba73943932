#include "schedule/day_rule.h"

namespace tov {

QChar weekdayCharacter(const QDate& date)
{
    static const QString week = QStringLiteral("一二三四五六日");
    return date.isValid() ? week.at(date.dayOfWeek() - 1) : QChar();
}

bool DayRule::isDueOn(const QDate& date) const
{
    // An invalid date would test for an empty text, which every rule contains.
    if (!date.isValid())
        return false;
    return text_.contains(QStringLiteral("每天")) || text_.contains(date.toString(QStringLiteral("yyyy-MM-dd")))
        || text_.contains(weekdayCharacter(date));
}

} // namespace tov
