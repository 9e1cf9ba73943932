/*
 * Gives the main window its look: a helper makes named buttons that carry a tone property, and one
 * style sheet keys on object names and the dynamic properties tone, pending, switchedOff and
 * coloured. Widgets only set those names and properties; the sheet alone decides colours, borders
 * and padding for each variant. Qt matches property selectors when a widget is polished, so a
 * property changed on a widget already shown takes effect only after its style is applied again.
 */
#include "app/ui/main_window_style.h"

#include <QPushButton>

namespace tov::look {

// Every command button is made here, so each gets the hand cursor and a tone the style sheet can
// match.
QPushButton* button(const QString& name, const QString& text, const QString& tone, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Set before the button is first polished, so the tone's rule applies from its first paint.
    b->setProperty(kTone, tone);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// One sheet for the whole window; the blue rgb(0, 128, 204) used throughout is the same colour as
// kMainBlue.
QString mainWindowStyleSheet()
{
    // The pending and switchedOff rules also name :hover so the red or grey stays while the mouse
    // is over the button, and the coloured="false" rules, with an object name and a property, win
    // over the plain blue list rules and swap the list's colours: white background with black
    // text, blue for the selected item.
    return QStringLiteral(R"(
QPushButton {
    background-color: rgb(0, 128, 204); color: white;
    border: 1px solid rgb(0, 96, 160); border-radius: 4px;
    padding: 4px 12px; min-height: 20px;
}
QPushButton:hover { background-color: rgb(24, 148, 222); }
QPushButton:pressed { background-color: rgb(0, 100, 170); }
QPushButton:disabled { background-color: rgb(160, 186, 206); color: rgb(236, 242, 247); }
QPushButton[tone="command"] {
    border: 1px solid rgba(255, 255, 255, 120); padding: 7px 18px; min-width: 64px;
}
QPushButton[tone="bar"] {
    background-color: transparent; border: 1px solid transparent; padding: 3px 10px;
}
QPushButton[tone="bar"]:hover {
    background-color: rgba(255, 255, 255, 45); border-color: rgba(255, 255, 255, 110);
}
QPushButton[tone="list"] { padding: 3px 6px; min-height: 18px; }
QPushButton[pending="true"], QPushButton[pending="true"]:hover {
    background-color: rgb(255, 0, 0); border-color: rgb(190, 0, 0);
}
QPushButton[tone="command"][switchedOff="true"], QPushButton[tone="command"][switchedOff="true"]:hover {
    background-color: rgb(128, 128, 128); color: rgb(240, 240, 240);
}
QLabel[tone="onBlue"] { color: white; }
QLabel#lblTaskCaption { color: rgb(0, 84, 140); font-weight: bold; padding: 2px 2px; }
QLabel#lblTitle { color: white; font-size: 18px; font-weight: bold; }

QTabWidget::pane {
    background: rgb(244, 247, 250); border: 1px solid rgb(150, 184, 212); border-radius: 3px;
}
QTabBar::tab {
    background: rgb(206, 226, 242); color: rgb(24, 58, 88);
    border: 1px solid rgb(150, 184, 212); border-bottom: none;
    border-top-left-radius: 4px; border-top-right-radius: 4px;
    padding: 5px 16px; margin-right: 2px;
}
QTabBar::tab:selected { background: rgb(244, 247, 250); color: rgb(0, 84, 140); }
QTabBar::tab:!selected { margin-top: 3px; }

QGroupBox {
    background: white; color: rgb(0, 84, 140);
    border: 1px solid rgb(190, 210, 228); border-radius: 4px;
    margin-top: 12px; padding: 8px 6px 4px 6px;
}
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 10px; padding: 0 4px; }
QGroupBox QCheckBox, QGroupBox QLabel { color: rgb(30, 40, 50); }

QGroupBox#fraInformation {
    border: 2px solid rgb(0, 128, 204); border-radius: 5px; margin-top: 0; padding-top: 24px;
}
QGroupBox#fraInformation::title {
    subcontrol-origin: padding; left: 10px; top: 5px; color: rgb(0, 84, 140);
}

QListWidget#ListManualPlayFile, QListWidget#ListLowPathName, QListWidget#ListDateNoPlay {
    background: rgb(0, 128, 204); color: white; border: 1px solid rgb(0, 96, 160);
}
QListWidget#ListManualPlayFile::item:selected, QListWidget#ListLowPathName::item:selected,
QListWidget#ListDateNoPlay::item:selected {
    background: white; color: rgb(0, 84, 140);
}
QListWidget#ListManualPlayFile[coloured="false"], QListWidget#ListLowPathName[coloured="false"],
QListWidget#ListDateNoPlay[coloured="false"] {
    background: white; color: black; border: 1px solid rgb(150, 184, 212);
}
QListWidget#ListManualPlayFile[coloured="false"]::item:selected,
QListWidget#ListLowPathName[coloured="false"]::item:selected,
QListWidget#ListDateNoPlay[coloured="false"]::item:selected {
    background: rgb(0, 128, 204); color: white;
}
QTableWidget#MSHFlexGrid1 { background: white; gridline-color: rgb(208, 220, 232); }
QHeaderView::section {
    background: rgb(226, 236, 245); color: rgb(24, 58, 88);
    border: none; border-right: 1px solid rgb(196, 212, 228); border-bottom: 1px solid rgb(196, 212, 228);
    padding: 4px 2px;
}

QStatusBar { background: rgb(0, 100, 170); color: white; }
QStatusBar::item { border: none; }
QStatusBar QLabel { color: white; padding: 0 10px; border-left: 1px solid rgba(255, 255, 255, 70); }
)");
}

} // namespace tov::look
