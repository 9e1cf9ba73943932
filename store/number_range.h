#pragma once

#include <QString>

#include <optional>

namespace tov {

// What the editors let a stored whole number be, and what they offer first.
struct NumberRange {
    int min;
    int max;
    int fallback;
};

// A hand-edited number put back into its range (one of more digits than fit counts as the
// largest or smallest), or the fallback when it is no number; nothing when the value is
// empty or already in range.
std::optional<QString> correctedNumber(const QString& value, const NumberRange& range);

} // namespace tov
