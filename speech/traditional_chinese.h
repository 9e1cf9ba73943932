#pragma once

#include <QString>

namespace tov {

// Text for a Cantonese voice: full-width "，" and "：" become "," and ":", and simplified
// characters their Hong Kong traditional forms. Without the conversion data the characters
// stay as they are.
QString toCantoneseReading(const QString& text);

// Only the character mapping, simplified to Hong Kong traditional.
QString toTraditional(const QString& text);

} // namespace tov
