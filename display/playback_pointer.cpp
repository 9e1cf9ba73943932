/*
 * Turns pointer reports from the playback window into actions. These are dragging the window,
 * asking for the view menu, showing the window, and leaving the screen-saver display. While the
 * screen-saver option is on, downs record no anchor, drags and ups do nothing, and a click leaves
 * the display.
 */
#include "display/playback_pointer.h"

#include "display/playback_display.h"
#include "display/playback_window_state.h"
#include "platform/media_player.h"
#include "platform/system_services.h"
#include "station/main_options.h"
#include "station/window_states.h"

#include <cmath>

namespace tov {
namespace {
// The park point lies far below the window; the desktop clamps it to the screen's edge.
constexpr double kParkX = 0.075;
constexpr int kParkY = 15;
} // namespace

PlaybackPointer::PlaybackPointer(Uses uses, QObject* parent) : QObject(parent), parts_(std::move(uses)) {}

bool PlaybackPointer::screenSaver() const { return parts_.options.isOn(kScreenSaver); }

// The anchor is only set outside screen-saver mode, where drags are acted on.
void PlaybackPointer::buttonDown(Target, const QPoint& at)
{
    if (!screenSaver())
        dragAnchor_ = at;
    parts_.display.show();
}

void PlaybackPointer::leftDrag(const QPoint& at)
{
    if (screenSaver())
        return;
    const QRect rect = parts_.window.rect();
    // A locked window is not moved; instead the pointer is pushed to a park point derived from the
    // width and the height field.
    if (parts_.window.locked()) {
        parts_.system.setPointerPosition(
            {int(std::lround(kParkX * rect.width())), kParkY * parts_.heightField() + 10});
        return;
    }
    // The anchor moves with each step, so each drag moves by the last step only. With anchor
    // (100,100) and pointer at (110,105), the window shifts by (10,5).
    parts_.window.setRect(rect.translated(at - dragAnchor_));
    dragAnchor_ = at;
}

void PlaybackPointer::buttonUp(Target target, int button)
{
    if (screenSaver())
        return;
    // A left release on the window itself only shows it and marks no hand move. Releases on the
    // areas go through release() after showing.
    if (target == Target::Window) {
        if (button == Right)
            release(Right);
        else
            parts_.display.show();
        return;
    }
    parts_.display.show();
    release(button);
}

void PlaybackPointer::release(int button)
{
    if (button == Right) {
        if (parts_.windows.isVisible(WindowStates::kMain))
            emit viewMenuRequested(parts_.system.pointerPosition());
        else
            parts_.display.show();
    } else if (button == Left) {
        parts_.display.markMovedByHand();
        parts_.display.show();
    }
}

void PlaybackPointer::click(Target target)
{
    // In screen-saver mode every click leaves it, except a click on the player of a locked window.
    if (screenSaver() && !(target == Target::Player && parts_.window.locked()))
        leaveScreenSaver();
}

void PlaybackPointer::leaveScreenSaver()
{
    parts_.display.hidePlaybackWindows();
    parts_.windows.setVisible(WindowStates::kMain, false);
    parts_.player.pause();
    emit screenSaverLeft();
}

void PlaybackPointer::park()
{
    const QRect rect = parts_.window.rect();
    // For example, a 1024×768 window gives the point (77, 11520).
    parts_.system.setPointerPosition({int(std::lround(kParkX * rect.width())), kParkY * rect.height()});
}

} // namespace tov
