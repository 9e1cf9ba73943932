#pragma once

#include "display/preview_follower.h"
#include "display/ui/preview_uses.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;

namespace tov {

class FullScreenPreview;

// The main window's preview of the playback window: a muted player following the main one
// every 1500 ms while the preview tab is open and on screen, the button 原始视窗 and the check box chkFullMV
// 全屏 that hands the preview over to the full-screen window until that one closes.
class PreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPane(const PreviewUses& uses, QWidget* parent = nullptr);

    // The preview tab was opened or left.
    void start();
    void stop();
    PreviewFollower& follower() { return *follower_; }

protected:
    // A preview nobody sees (the console hidden) plays nothing.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void openFullScreen();
    void closeFullScreen();
    void fullScreenClosed();

    PreviewUses uses_;
    PreviewFollower::Playback playback_;
    platform::MediaPlayer* player_;
    PreviewFollower* follower_;
    QCheckBox* fullScreenCheck_;
    QPointer<FullScreenPreview> fullScreen_;
    bool tabOpen_ = false;
};

} // namespace tov
