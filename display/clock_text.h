#pragma once

#include <QDateTime>
#include <QString>

namespace tov {

// The clock over the picture: "hh:mm " or, with the date, "yyyy-MM-dd  hh:mm ".
QString clockText(const QDateTime& now, bool withDate);

} // namespace tov
