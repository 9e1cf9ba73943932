#pragma once

#include <QColor>
#include <QString>

namespace tov::look {

// The station's own blue: window background, main commands, play and stop-date lists.
inline const QColor kMainBlue{0, 128, 204};

// Dynamic property "tone" picks a variant of a control in the style sheet.
inline constexpr char kTone[] = "tone";
inline const QString kCommandTone = QStringLiteral("command"); // the seven main command buttons
inline const QString kBarTone = QStringLiteral("bar");         // flat buttons of the top bar
inline const QString kOnBlueTone = QStringLiteral("onBlue");   // labels drawn on the blue background

QString mainWindowStyleSheet();

} // namespace tov::look
