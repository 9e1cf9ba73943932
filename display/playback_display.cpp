/*
 * Drives the playback window state from the item now playing and from the controlPlayForm option.
 * Showing, hiding and the areas go through PlaybackWindowState. The slideshow, the up-moving text
 * and hand moves go through the replaceable hooks. The inserted-video calls are passed on to
 * PlaybackLogic's InsertedVideo.
 */
#include "display/playback_display.h"

#include "display/playback_logic.h"
#include "display/playback_window_state.h"
#include "station/main_options.h"
#include "station/play_queue.h"

namespace tov {

PlaybackDisplay::PlaybackDisplay(PlaybackWindowState& window, PlaybackLogic& logic, PlayQueue& queue,
                                 MainOptions& options, QObject* parent)
    : QObject(parent), window_(window), logic_(logic), queue_(queue), options_(options)
{
}

void PlaybackDisplay::show()
{
    // A pending hand move is recorded once, from the window's current top-left, and then
    // forgotten.
    if (movedByHand_) {
        hooks_.recordHandMove(window_.rect().topLeft());
        movedByHand_ = false;
    }
    window_.setVisible(true);
    window_.raise();
}

void PlaybackDisplay::hidePlaybackWindows() { window_.setVisible(false); }

bool PlaybackDisplay::playbackWindowVisible() const { return window_.isVisible(); }

void PlaybackDisplay::contentCheck()
{
    // Nothing is switched while the up-moving text is in use.
    if (!hooks_.upMoveTextQuiet())
        return;
    // Anything that is not audio is treated as video. The player area shows, the pictures and
    // slideshow stop, and the window counts as visual.
    if (!PlayQueue::isAudioItem(queue_.currentItem())) {
        autoHide(true);
        window_.setPictureAreaVisible(false);
        window_.setPlayerAreaVisible(true);
        hooks_.stopSlideshow();
        return;
    }
    window_.setPlayerAreaVisible(false);
    const bool pictures = hooks_.hasPictures();
    window_.setPictureAreaVisible(pictures);
    if (pictures)
        hooks_.startSlideshow();
    else
        hooks_.stopSlideshow();
    // Audio counts as visual only when there are pictures to show.
    autoHide(pictures);
}

void PlaybackDisplay::autoHide(bool isVisual)
{
    // Without the option, visibility is left alone, but visual content still raises a window that
    // is already visible.
    if (options_.isOn(kControlPlayForm)) {
        if (isVisual)
            show();
        else
            window_.setVisible(false);
    }
    if (isVisual && window_.isVisible())
        window_.raise();
}

void PlaybackDisplay::clearInsertion(bool keepSettings) { logic_.insertion().clearInsertion(keepSettings); }

void PlaybackDisplay::setInsertion(int intervalMinutes, const QString& videoPath)
{
    logic_.insertion().setInsertion(intervalMinutes, videoPath);
}

void PlaybackDisplay::setPlayerAreaVisible(bool visible) { window_.setPlayerAreaVisible(visible); }

} // namespace tov
