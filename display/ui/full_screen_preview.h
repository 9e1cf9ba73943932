#pragma once

#include "display/preview_follower.h"
#include "display/ui/preview_uses.h"

#include <QWidget>

namespace tov {

namespace platform {
class Timer;
}

// frmFullMV "全屏预览视窗": the playback window's picture on the primary display, black and
// borderless, with a muted player of its own. Any click, any key, or another window
// becoming active (checked every 100 ms) closes it.
class FullScreenPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFocusWatchMs = 100;

    FullScreenPreview(const PreviewUses& uses, PreviewFollower::Playback playback, QWidget* parent = nullptr);

    // Covers the primary display and starts following the playback window.
    void open();
    // Stops following and hides the window, without telling the owner.
    void dismiss();
    PreviewFollower& follower() { return *follower_; }

signals:
    // The operator left the preview; the owner destroys the window.
    void closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void watchFocus();
    void finish();

    platform::MediaPlayer* player_;
    PreviewFollower* follower_;
    platform::Timer* focusWatch_; // tmrFormOnTop
    bool wasActive_ = false;
    bool finished_ = false;
};

} // namespace tov
