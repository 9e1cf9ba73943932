#pragma once

#include <QStringList>

namespace tov {

class IniFile;

// Every section named word + a decimal number ("FileInfo1", "TTS12" …), in number order,
// each name once (section names match without regard to letter case). Hand-edited files
// may hold gaps, leading zeros and numbers of any length.
QStringList numberedSections(const IniFile& table, const QString& word);

} // namespace tov
