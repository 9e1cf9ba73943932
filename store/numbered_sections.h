#pragma once

#include <QStringList>

namespace tov {

class Class1;

// Every section named word + a decimal number ("FileInfo1", "TTS12" …), in number order,
// each name once (section names match without regard to letter case). Hand-edited files
// may hold gaps, leading zeros and numbers of any length.
QStringList numberedSections(const Class1& table, const QString& word);

} // namespace tov
