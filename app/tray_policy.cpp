#include "app/tray_policy.h"

namespace tov {

TrayAction trayClick(TrayButton button, const TrayContext& c)
{
    // With every window hidden, a stored password guards the station.
    if (!c.mainVisible && !c.speechVisible && c.passwordStored)
        return TrayAction::AskPassword;
    if (c.dialogOpen)
        return TrayAction::None;
    if (button == TrayButton::Right)
        return TrayAction::ShowMenu;
    if (c.mainVisible)
        return TrayAction::None;
    return c.speechFirst ? TrayAction::ShowSpeech : TrayAction::ShowMain;
}

} // namespace tov
