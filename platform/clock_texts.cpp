/*
 * Writes fixed-width date and time texts straight into a preallocated QString, one zero-padded
 * field at a time through putDigits. Invalid values, and dates whose year lies outside 0..9999,
 * fall back to Qt's toString with the same pattern.
 */
#include "platform/clock_texts.h"

namespace tov::platform {
namespace {

void putDigits(QChar*& at, int value, int digits)
{
    // Fills the field from its last digit backwards, so 7 with two digits gives "07". A value with
    // more digits than the field keeps only its low digits. Afterwards at points just past the
    // field.
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        at[i] = QChar(u'0' + value % 10);
    at += digits;
}

QString hoursMinutes(const QTime& time, bool withSeconds)
{
    QString text(withSeconds ? 8 : 5, Qt::Uninitialized);
    QChar* at = text.data();
    putDigits(at, time.hour(), 2);
    *at++ = u':';
    putDigits(at, time.minute(), 2);
    if (withSeconds) {
        *at++ = u':';
        putDigits(at, time.second(), 2);
    }
    return text;
}

} // namespace

QString dateText(const QDate& date)
{
    // Only years 0..9999 fit the four digit places, so any other year takes Qt's formatter.
    if (!date.isValid() || date.year() < 0 || date.year() > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    QString text(10, Qt::Uninitialized);
    QChar* at = text.data();
    putDigits(at, date.year(), 4);
    *at++ = u'-';
    putDigits(at, date.month(), 2);
    *at++ = u'-';
    putDigits(at, date.day(), 2);
    return text;
}

QString timeText(const QTime& time)
{
    return time.isValid() ? hoursMinutes(time, true) : time.toString(QStringLiteral("HH:mm:ss"));
}

QString minuteText(const QTime& time)
{
    return time.isValid() ? hoursMinutes(time, false) : time.toString(QStringLiteral("HH:mm"));
}

} // namespace tov::platform
