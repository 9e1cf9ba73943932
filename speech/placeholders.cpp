/*
 * Expands the %Time, %Week/%week and %Date/%date placeholders of announcement text from the given
 * moment, each replacement case-sensitive.
 */
#include "speech/placeholders.h"

namespace tov {

QString spokenTime(const QTime& time)
{
    const int hour = time.hour();
    // Noon itself still counts as morning, and the hours after it are told in 12-hour form.
    const QString period = hour <= 12 ? QStringLiteral("早上") : hour <= 18 ? QStringLiteral("下午") : QStringLiteral("晚上");
    // For example 13:05 reads as 下午1:05, 19:30 as 晚上7:30 and 12:00 as 早上12:00; midnight keeps hour
    // 0.
    const int shown = hour <= 12 ? hour : hour - 12;
    // Minutes are padded to two digits, so 8:05 keeps its zero.
    return period + QString::number(shown) + QLatin1Char(':') + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
}

static QString weekdayName(const QDate& date)
{
    static const QString names[] = {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                                    QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
                                    QStringLiteral("星期日")};
    // QDate numbers Monday 1 through Sunday 7, hence the minus one.
    return names[date.dayOfWeek() - 1];
}

QString expandPlaceholders(const QString& text, const QDateTime& now)
{
    QString out = text;
    out.replace(QStringLiteral("%Time"), spokenTime(now.time()), Qt::CaseSensitive);
    const QString week = weekdayName(now.date());
    out.replace(QStringLiteral("%Week"), week, Qt::CaseSensitive);
    out.replace(QStringLiteral("%week"), week, Qt::CaseSensitive);
    const QString date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    out.replace(QStringLiteral("%Date"), date, Qt::CaseSensitive);
    out.replace(QStringLiteral("%date"), date, Qt::CaseSensitive);
    return out;
}

} // namespace tov
