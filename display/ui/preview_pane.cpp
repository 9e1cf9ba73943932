/*
 * Builds the preview tab: a fixed-height PreviewSurface showing a muted player that a
 * PreviewFollower keeps in step with the main playback, a button that returns the views to the
 * original state, and the full-screen check box. The pane's follower runs only while the tab is
 * open, the pane is shown, and no full-screen preview exists. Going full screen stops it and
 * builds a FullScreenPreview from the same Playback description; when that one closes, the
 * follower restarts if the other two conditions still hold.
 */
#include "display/ui/preview_pane.h"

#include "display/display_parts.h"
#include "display/ui/full_screen_preview.h"
#include "display/ui/preview_surface.h"
#include "platform/platform.h"
#include "station/play_queue.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tov {
namespace {

constexpr int kPreviewHeight = 160;

// What both previews follow: the main player and what the playback window shows.
PreviewFollower::Playback followedPlayback(const PreviewUses& uses)
{
    const PlaybackWindowState& window = uses.display.window;
    const PlayQueue& queue = uses.queue;
    return {uses.mainPlayer, [&window] { return window.pictureAreaVisible(); },
            [&window] { return window.playerAreaVisible(); }, [&window] { return window.picturePath(); },
            [&queue] { return PlayQueue::isAudioItem(queue.currentItem()); }};
}

} // namespace

// Members are initialised in declaration order: playback_ and player_ exist before follower_,
// which takes both.
PreviewPane::PreviewPane(const PreviewUses& uses, QWidget* parent)
    : QWidget(parent), uses_(uses), playback_(followedPlayback(uses)),
      player_(uses.platform.players.createPlayer(PreviewFollower::kMainWindowPlayer, this)),
      follower_(new PreviewFollower(playback_, *player_, uses.platform.clock,
                                    QStringLiteral("tmrPreviewMirror"), PreviewFollower::Backdrop::Embedded, this)),
      fullScreenCheck_(new QCheckBox(QStringLiteral("全屏"), this))
{
    auto* surface = new PreviewSurface(*follower_, *player_, uses.backgroundFile, this);
    surface->setFixedHeight(kPreviewHeight);

    auto* original = new QPushButton(QStringLiteral("原始视窗"), this);
    original->setObjectName(QStringLiteral("cmdOriginalView"));
    connect(original, &QPushButton::clicked, this, [this] { uses_.display.views.chooseViewState(ViewStates::Original); });
    fullScreenCheck_->setObjectName(QStringLiteral("chkFullMV"));
    fullScreenCheck_->setToolTip(QStringLiteral("全屏预览播放功能，如不用时，请停止预览，减少电脑资源的占用"));
    // Unchecking the box is handled like the full-screen window closing on its own.
    connect(fullScreenCheck_, &QCheckBox::toggled, this,
            [this](bool on) { on ? openFullScreen() : fullScreenClosed(); });

    auto* commands = new QHBoxLayout;
    commands->addWidget(original);
    commands->addStretch();
    commands->addWidget(fullScreenCheck_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    layout->addLayout(commands);
}

void PreviewPane::start()
{
    tabOpen_ = true;
    if (!fullScreen_ && isVisible())
        follower_->start();
}

void PreviewPane::stop()
{
    tabOpen_ = false;
    follower_->stop();
    closeFullScreen();
}

void PreviewPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (tabOpen_ && !fullScreen_)
        follower_->start();
}

void PreviewPane::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!fullScreen_)
        follower_->stop();
}

// The pane's follower stops first, so the two previews never play at the same time.
void PreviewPane::openFullScreen()
{
    if (fullScreen_)
        return;
    follower_->stop();
    fullScreen_ = new FullScreenPreview(uses_, playback_, window());
    connect(fullScreen_, &FullScreenPreview::closed, this, &PreviewPane::fullScreenClosed);
    fullScreen_->open();
}

// fullScreen_ is cleared before dismiss, so a closed signal coming back here finds it empty and
// returns. deleteLater is used because this can run from inside that window's own closed signal.
// The blocker keeps the unchecking from firing toggled, which would call fullScreenClosed again.
void PreviewPane::closeFullScreen()
{
    if (!fullScreen_)
        return;
    FullScreenPreview* window = fullScreen_;
    fullScreen_.clear();
    window->dismiss();
    window->deleteLater();
    const QSignalBlocker quiet(fullScreenCheck_);
    fullScreenCheck_->setChecked(false);
}

void PreviewPane::fullScreenClosed()
{
    closeFullScreen();
    if (tabOpen_ && isVisible())
        follower_->start();
}

} // namespace tov
