#pragma once

#include "station/seams.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

namespace tov {

class MainOptions;
class PlayQueue;
class PlaybackLogic;
class PlaybackWindowState;

// The playback window as the rest of the station sees it: shown and hidden, switched between
// video and pictures by what plays, and the inserted video's settings.
class PlaybackDisplay : public QObject, public DisplaySeam {
    Q_OBJECT
public:
    static inline const QString kControlPlayForm = QStringLiteral("controlPlayForm"); // chkPlayFrm

    // The parts around the window. Each starts as what the station does without that part.
    struct Hooks {
        // The up-moving text is empty and hidden.
        std::function<bool()> upMoveTextQuiet = [] { return true; };
        std::function<void(const QString& taskFile)> setUpMoveText = [](const QString&) {};
        // The picture list and its slideshow.
        std::function<bool()> hasPictures = [] { return false; };
        std::function<void()> startSlideshow = [] {};
        std::function<void()> stopSlideshow = [] {};
        // View states 3 and 4.
        std::function<void()> restoreDefaultView = [] {};
        std::function<void()> lockView = [] {};
        // The window was moved by hand to this top-left corner.
        std::function<void(const QPoint& topLeft)> recordHandMove = [](const QPoint&) {};
    };

    PlaybackDisplay(PlaybackWindowState& window, PlaybackLogic& logic, PlayQueue& queue, MainOptions& options,
                    QObject* parent = nullptr);
    Hooks& hooks() { return hooks_; }

    // Shows the window and its overlay top-most, first recording a move by hand.
    void show();
    // Set when the left button is released over the window; the next show records the move.
    void markMovedByHand() { movedByHand_ = true; }
    // Video or pictures for the item now playing.
    void contentCheck();
    // With chkPlayFrm checked the window shows only for visual content.
    void autoHide(bool isVisual);

    // DisplaySeam
    void showPlaybackWindow() override { show(); }
    void hidePlaybackWindows() override;
    bool playbackWindowVisible() const override;
    void clearInsertion(bool keepSettings) override;
    void setInsertion(int intervalMinutes, const QString& videoPath) override;
    void restoreDefaultView() override { hooks_.restoreDefaultView(); }
    void lockView() override { hooks_.lockView(); }
    void setUpMoveText(const QString& taskFile) override { hooks_.setUpMoveText(taskFile); }
    void autoHideForNonVisual() override { autoHide(false); }
    void setPlayerAreaVisible(bool visible) override;

private:
    PlaybackWindowState& window_;
    PlaybackLogic& logic_;
    PlayQueue& queue_;
    MainOptions& options_;
    Hooks hooks_;
    bool movedByHand_ = false;
};

} // namespace tov
