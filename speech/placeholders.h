#pragma once

#include <QDateTime>
#include <QString>

namespace tov {

// Replaces %Time, %Week, %week, %Date and %date (exact case, every occurrence) with the
// spoken time, weekday and date of now.
QString expandPlaceholders(const QString& text, const QDateTime& now);

// "早上8:05", "下午3:07", "晚上9:45": the period word and the 12-hour time.
QString spokenTime(const QTime& time);

} // namespace tov
