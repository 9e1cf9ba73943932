#pragma once

namespace tov {

enum class TrayButton { Left, Right };
enum class TrayAction { None, AskPassword, ShowMenu, ShowMain, ShowSpeech };

struct TrayContext {
    bool mainVisible = false;
    bool speechVisible = false;
    bool passwordStored = false;
    bool dialogOpen = false;
    bool speechFirst = false; // chkTTSmainShow: a left click opens the speech window
};

// What a click on the notification icon does.
TrayAction trayClick(TrayButton button, const TrayContext& context);

} // namespace tov
