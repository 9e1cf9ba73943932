/*
 * Table-driven test of trayClick, which maps a mouse button and a TrayContext of visible windows,
 * an open dialog and a stored password to one TrayAction. The cases show how the rules rank: an
 * open dialog blocks every click, a stored password asks for the password only while no window
 * shows, and a left click on an already visible main window does nothing.
 */
#include "app/tray_policy.h"

#include <gtest/gtest.h>

using namespace tov;

TEST(TrayPolicy, clickOnTheIcon)
{
    using B = TrayButton;
    using A = TrayAction;
    // Fields of TrayContext that a case does not name keep their default values.
    struct Case {
        const char* name;
        B button;
        TrayContext context;
        A expected;
    } cases[] = {
        {"left opens the main window", B::Left, {}, A::ShowMain},
        {"left opens the speech window first when asked", B::Left, {.speechFirst = true}, A::ShowSpeech},
        {"left on a visible main window does nothing", B::Left, {.mainVisible = true}, A::None},
        {"right shows the menu", B::Right, {.mainVisible = true}, A::ShowMenu},
        {"right with all hidden shows the menu", B::Right, {}, A::ShowMenu},
        {"an open question blocks the menu", B::Right, {.dialogOpen = true}, A::None},
        {"an open question blocks the window", B::Left, {.dialogOpen = true}, A::None},
        {"a password guards a hidden station", B::Left, {.passwordStored = true}, A::AskPassword},
        {"a password guards the menu too", B::Right, {.passwordStored = true}, A::AskPassword},
        {"no password asked while a window shows", B::Right, {.speechVisible = true, .passwordStored = true},
         A::ShowMenu},
    };
    // Each case's name is printed with any mismatch, so a failure points to the broken rule.
    for (const Case& c : cases)
        EXPECT_EQ(trayClick(c.button, c.context), c.expected) << c.name;
}
