#pragma once

#include "schedule/seams.h"

namespace tov {

class WindowStates;

// What the station does where the part behind a seam is not built in: the playback window
// only appears and disappears, there is no advertising and no speech.
class IdleSeams final : public DisplaySeam,
                        public AdvertisingSeam,
                        public SpeechSeam {
public:
    static inline const QString kPlaybackWindow = QStringLiteral("frmPlay");

    explicit IdleSeams(WindowStates& windows) : windows_(windows) {}

    void showPlaybackWindow() override;
    void hidePlaybackWindows() override;
    bool playbackWindowVisible() const override;
    void clearInsertion(bool) override {}
    void setInsertion(int, const QString&) override {}
    void restoreDefaultView() override {}
    void lockView() override {}
    void setUpMoveText(const QString&) override {}
    void autoHideForNonVisual() override {}
    void setPlayerAreaVisible(bool) override {}

    void start() override {}
    bool mayPlayNow() const override { return false; }
    void stopAndPause() override {}
    void stopSlideshowTimer() override {}
    void showTaskPictures(const QString&) override {}
    void clearTaskPictures() override {}

    void startSpeechTasks(bool) override {}
    void switchSpeechOff() override {}
    bool busy() const override { return false; }
    bool idleForChime() const override { return true; }
    void playChimeTone() override {}
    void speakChime(const QString&) override {}
    bool announcementInProgress() const override { return false; }

private:
    WindowStates& windows_;
};

} // namespace tov
