/*
 * Keeps the playback window's view state and turns menu choices and geometry-panel commands into
 * calls on the display seam, the window states and the placementRequested signal. setViewState
 * only records and signals a change, while chooseViewState also acts on it. The rectangle comes
 * from PlayGeometry, which holds the fields and saves or loads them. Screen detection runs a fixed
 * sequence: show, save, report sizes, hide, lock, then place.
 */
#include "display/view_states.h"

#include "display/display_detection.h"
#include "display/screen_list.h"
#include "platform/dialogs.h"
#include "platform/trace.h"
#include "station/program_info.h"
#include "station/seams.h"
#include "station/window_states.h"

namespace tov {

const QStringList& ViewStates::itemNames()
{
    static const QStringList names{QStringLiteral("显示视窗"), QStringLiteral("隐藏视窗"), QStringLiteral("返回视窗"),
                                   QStringLiteral("原始视窗"), QStringLiteral("锁定视窗")};
    return names;
}

ViewStates::ViewStates(PlayGeometry& geometry, DisplaySeam& display, WindowStates& windows,
                       platform::Dialogs& dialogs, platform::Trace& trace, QObject* parent)
    : QObject(parent), geometry_(geometry), display_(display), windows_(windows), dialogs_(dialogs), trace_(trace)
{
}

void ViewStates::setViewState(int n)
{
    // Out-of-range or unchanged states are ignored, so stateChanged fires only on a real change;
    // the state starts as Locked.
    if (n < Show || n > Locked || n == state_)
        return;
    state_ = n;
    trace_.record(QStringLiteral("view"), {{"state", n}, {"locked", locked()}});
    emit stateChanged(n);
}

void ViewStates::chooseViewState(int n)
{
    if (n < Show || n > Locked)
        return;
    // The effect below runs even when the state did not change: choosing Show again shows the
    // window again.
    setViewState(n);
    switch (n) {
    case Show:
        display_.showPlaybackWindow();
        break;
    case Hide:
        display_.hidePlaybackWindows();
        break;
    case Preview:
        windows_.setVisible(WindowStates::kMain, true);
        emit previewRequested();
        break;
    case Original:
        showOriginalView();
        break;
    default: // the lock is all there is to state 4
        break;
    }
}

void ViewStates::showOriginalView()
{
    display_.showPlaybackWindow();
    emit placementRequested(geometry_.rect());
}

void ViewStates::saveGeometry()
{
    if (!geometry_.save()) {
        // A failed save leaves the window where it is and emits nothing.
        dialogs_.message(kMessageTitle, kBadInput);
        return;
    }
    const QRect stored = geometry_.stored();
    trace_.record(QStringLiteral("geometry"), {{"left", stored.left()},
                                               {"top", stored.top()},
                                               {"width", stored.width()},
                                               {"height", stored.height()}});
    emit placementRequested(stored);
    display_.showPlaybackWindow();
}

void ViewStates::restoreGeometry()
{
    geometry_.load();
    chooseViewState(Original);
}

void ViewStates::detectSecondaryDisplay(const ScreenList& screens)
{
    display_.showPlaybackWindow();
    // With no secondary display found, the fields keep their rectangle, which is then saved as it
    // is.
    if (const std::optional<SecondaryDisplay> found = findSecondaryDisplay(screens.geometries()))
        geometry_.setRect(found->fields);
    saveGeometry();
    showScreenSizes(screens);
    display_.hidePlaybackWindows();
    // The lock is set after the window was hidden, and showOriginalView then shows it again at the
    // saved rectangle.
    setViewState(Locked);
    showOriginalView();
}

void ViewStates::showScreenSizes(const ScreenList& screens)
{
    const QList<QRect> all = screens.geometries();
    const std::optional<SecondaryDisplay> found = findSecondaryDisplay(all);
    // The first listed geometry is taken as the primary display's; an empty list reports both
    // sizes as not found.
    primarySize_ = all.isEmpty() ? kNotFound : sizeText(all.first().size());
    secondarySize_ = found ? sizeText(found->size) : kNotFound;
    emit screenSizesChanged();
}

} // namespace tov
