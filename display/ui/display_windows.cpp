/*
 * Builds the playback window, overlay, operator-windows-above helper and clock settings, makes the
 * overlay follow playback, and shows or hides clock settings with OverlayState's
 * clockSettingsWanted value.
 */
#include "display/ui/display_windows.h"

#include "display/display_parts.h"
#include "store/data_folder.h"

namespace tov {

DisplayWindows::DisplayWindows(const Uses& u)
    : playback(u.display, u.mainPlayer, u.folder.file(PlaybackWindow::kBackground)),
      overlay(u.display.overlay, u.display.upMove, u.windows, u.folder), operatorWindowsAbove(&playback, &overlay),
      clockSettings(u.display.overlay, u.clock, u.console)
{
    overlay.follow(&playback);
    QObject::connect(&u.display.overlay, &OverlayState::clockSettingsWanted, &clockSettings, &QWidget::setVisible);
}

} // namespace tov
