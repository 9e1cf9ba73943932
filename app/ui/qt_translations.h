#pragma once

#include <QLocale>

namespace tov {

// Qt's own dialogs (files, fonts, colours) in Chinese, as everything else of the station: in
// the system's Chinese variant when the system speaks Chinese, else in Simplified Chinese.
// Returns whether a translation was found.
bool installQtTranslations(const QLocale& system = QLocale::system());

} // namespace tov
