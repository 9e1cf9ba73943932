/*
 * Builds the playback window's parts and wires them together. The constructor gives each part
 * references to the station's shared objects, plus lambdas that read the stored geometry whenever
 * they are called. connectParts then fills the display's hooks with calls into the up-moving text,
 * the view states, the geometry and the advertising. It also connects signals so that insert
 * state, item starts, placements, locking and full screen reach the window. load is called
 * afterwards to read the geometry and place the window.
 */
#include "display/display_parts.h"

#include "platform/platform.h"
#include "station/main_options.h"
#include "station/play_queue.h"
#include "station/status_line.h"
#include "store/data_folder.h"

namespace tov {

// Members are built in declaration order. Pointer's heightField reads geometry, which is built
// after pointer, so that lambda may only be called once construction is complete. The playback
// caption reads the status line's caption each time it is asked.
DisplayParts::DisplayParts(const Uses& u)
    : window(u.windows), playback(u.mainPlayer, u.queue, u.platform.clock, u.log, u.folder,
                                  [&status = u.status] { return status.text(StatusLine::kCaption); }),
      display(window, playback, u.queue, u.options),
      pointer({.display = display,
               .window = window,
               .windows = u.windows,
               .options = u.options,
               .system = u.platform.system,
               .player = u.mainPlayer,
               .heightField = [this] { return geometry.rect().height(); }}),
      geometry(u.folder.file(DataFolder::kControl)),
      views(geometry, display, u.windows, u.platform.dialogs, u.platform.trace),
      upMoveEstimate([this] { return geometry.rect().height(); }),
      upMove(u.platform.clock, u.platform.trace, u.running, upMoveEstimate),
      overlay(u.options, u.platform.dialogs, u.platform.trace, u.windows, u.folder.file(DataFolder::kControl),
              [this] { return geometry.rect().size(); })
{
    connectParts(u);
}

void DisplayParts::connectParts(const Uses& u)
{
    PlayQueue& queue = u.queue;
    PlaybackDisplay::Hooks& hooks = display.hooks();
    // The up-moving text counts as quiet when it is under two characters long and not on screen.
    hooks.upMoveTextQuiet = [this] { return upMove.textLength() < 2 && !upMove.isShown(); };
    hooks.setUpMoveText = [this](const QString& taskFile) { upMove.setUpMoveText(taskFile); };
    hooks.restoreDefaultView = [this] { views.chooseViewState(ViewStates::Original); };
    hooks.lockView = [this] { views.setViewState(ViewStates::Locked); };
    hooks.recordHandMove = [this](const QPoint& topLeft) { geometry.recordHandMove(topLeft); };
    AdvertisingSeam& advertising = u.advertising;
    hooks.hasPictures = [&advertising] { return advertising.hasPictures(); };
    hooks.startSlideshow = [&advertising] { advertising.resumeSlideshow(); };
    hooks.stopSlideshow = [&advertising] { advertising.stopSlideshow(); };
    // Before it interrupts an item, the insertion asks whether the up-moving text is shown.
    playback.insertion().setUpMoveTextShown([this] { return upMove.isShown(); });
    QObject::connect(&playback.insertion(), &InsertedVideo::insertStateChanged, &window,
                     &PlaybackWindowState::setInsertState);
    QObject::connect(&playback, &PlaybackLogic::itemStarted, &display, &PlaybackDisplay::contentCheck);
    QObject::connect(&views, &ViewStates::placementRequested, &window, &PlaybackWindowState::setRect);
    QObject::connect(&views, &ViewStates::stateChanged, &window, [this] { window.setLocked(views.locked()); });
    // Sets the lock once now, because stateChanged reports only later changes.
    window.setLocked(views.locked());
    // "全屏" holds while a programme is in the play list, so the window does not leave full
    // screen in the second between two items.
    const auto followFullScreen = [this, &queue, &options = u.options] {
        // For example, with the option on and three items queued, the window goes full screen;
        // when the queue empties, it leaves full screen even though the option stays on.
        window.setFullScreen(options.isOn(kFullScreenOption) && queue.count() > 0);
    };
    QObject::connect(&queue, &PlayQueue::listChanged, &window, followFullScreen);
    // Both a list change and an option change re-evaluate the rule, so either one alone can switch
    // full screen.
    QObject::connect(&u.options, &MainOptions::flagChanged, &window, followFullScreen);
    // The up-moving text reaches the window, the display and the queue only through these hooks.
    upMove.setHooks({.playbackWindowVisible = [this] { return window.isVisible(); },
                     .autoHide = [this](bool isVisual) { display.autoHide(isVisual); },
                     .contentCheck = [this] { display.contentCheck(); },
                     .playerAreaVisible = [this] { return window.playerAreaVisible(); },
                     .hidePlayerArea = [this] { display.setPlayerAreaVisible(false); },
                     .listsEmpty = [&queue] { return queue.count() == 0; }});
}

void DisplayParts::load()
{
    geometry.load();
    // This must follow geometry.load(), so that stored() holds what was read from the control
    // file.
    window.setRect(geometry.stored());
}

} // namespace tov
