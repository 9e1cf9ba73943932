#pragma once

#include "station/ui/pending_mark.h" // look::kPending, matched by the style sheet

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

namespace tov::look {

// The station's own blue: window background, main commands, play and stop-date lists.
inline const QColor kMainBlue{0, 128, 204};

// Dynamic property "tone" picks a variant of a control in the style sheet.
inline constexpr char kTone[] = "tone";
inline const QString kCommandTone = QStringLiteral("command"); // the seven main command buttons
inline const QString kBarTone = QStringLiteral("bar");         // flat buttons of the top bar
inline const QString kOnBlueTone = QStringLiteral("onBlue");   // labels drawn on the blue background
inline const QString kListTone = QStringLiteral("list");       // the small commands under the play list

// Dynamic property "switchedOff" greys a main command whose option is off.
inline constexpr char kSwitchedOff[] = "switchedOff";
// Dynamic property "coloured" false turns the blue lists white ("列表填色" off).
inline constexpr char kColoured[] = "coloured";

// A named button in one of the tones, with the hand cursor of every command.
QPushButton* button(const QString& name, const QString& text, const QString& tone, QWidget* parent);

QString mainWindowStyleSheet();

} // namespace tov::look
