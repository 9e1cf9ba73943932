/*
 * Builds the main window's preview pane: a PreviewSurface driven by an Embedded PreviewFollower, a
 * button that returns the views to their original state, and a full-screen checkbox. Only one of
 * the embedded follower and a FullScreenPreview runs at a time. Opening full screen stops the
 * embedded follower. Closing it, by the checkbox or by the window's closed signal, restarts that
 * follower. stop ends both.
 */
#include "display/preview_pane.h"

#include "app/station.h"
#include "display/full_screen_preview.h"
#include "display/preview_surface.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tov {
namespace {

constexpr int kPreviewHeight = 160;

// What both previews follow: the main player and what the playback window shows.
PreviewFollower::Playback followedPlayback(Station& station)
{
    // The lambdas hold references to the station's window state and queue, so each call reads
    // current values, and the station must outlive both followers.
    const PlaybackWindowState& window = station.playbackWindow();
    const PlayQueue& queue = station.queue();
    return {station.mainPlayer(), [&window] { return window.pictureAreaVisible(); },
            [&window] { return window.playerAreaVisible(); }, [&window] { return window.picturePath(); },
            [&queue] { return PlayQueue::isAudioItem(queue.currentItem()); }};
}

} // namespace

PreviewPane::PreviewPane(Station& station, QWidget* parent)
    : QWidget(parent), station_(station), playback_(followedPlayback(station)),
      player_(station.platform().players.createPlayer(PreviewFollower::kMainWindowPlayer, this)),
      follower_(new PreviewFollower(playback_, *player_, station.platform().clock,
                                    QStringLiteral("tmrPreviewMirror"), PreviewFollower::Backdrop::Embedded, this)),
      chkFullMV_(new QCheckBox(QStringLiteral("全屏"), this))
{
    auto* surface = new PreviewSurface(*follower_, *player_, station.folder().file(PreviewSurface::kBackgroundFile), this);
    surface->setFixedHeight(kPreviewHeight);

    auto* original = new QPushButton(QStringLiteral("原始视窗"), this);
    original->setObjectName(QStringLiteral("cmdOriginalView"));
    connect(original, &QPushButton::clicked, this, [this] { station_.views().chooseViewState(ViewStates::Original); });
    chkFullMV_->setObjectName(QStringLiteral("chkFullMV"));
    chkFullMV_->setToolTip(QStringLiteral("全屏预览播放功能，如不用时，请停止预览，减少电脑资源的占用"));
    // Unchecking goes through fullScreenClosed, so the embedded follower restarts as well.
    connect(chkFullMV_, &QCheckBox::toggled, this, [this](bool on) { on ? openFullScreen() : fullScreenClosed(); });

    auto* commands = new QHBoxLayout;
    commands->addWidget(original);
    commands->addStretch();
    commands->addWidget(chkFullMV_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    layout->addLayout(commands);
}

void PreviewPane::start()
{
    // While full screen is open the embedded follower stays stopped, so only one preview follows.
    if (!fullScreen_)
        follower_->start();
}

void PreviewPane::stop()
{
    follower_->stop();
    closeFullScreen();
}

void PreviewPane::openFullScreen()
{
    if (fullScreen_)
        return;
    // The embedded follower stops before the full-screen one starts.
    follower_->stop();
    fullScreen_ = new FullScreenPreview(station_, playback_, window());
    connect(fullScreen_, &FullScreenPreview::closed, this, &PreviewPane::fullScreenClosed);
    fullScreen_->open();
}

void PreviewPane::closeFullScreen()
{
    if (!fullScreen_)
        return;
    FullScreenPreview* window = fullScreen_;
    // fullScreen_ is emptied before dismissing, so a nested call finds no window and returns
    // early.
    fullScreen_.clear();
    window->dismiss();
    // Deletion is deferred because this can run inside the window's own closed signal.
    window->deleteLater();
    // Blocking toggled keeps the uncheck from calling fullScreenClosed, which would restart the
    // follower that stop has just stopped.
    const QSignalBlocker quiet(chkFullMV_);
    chkFullMV_->setChecked(false);
}

void PreviewPane::fullScreenClosed()
{
    closeFullScreen();
    follower_->start();
}

} // namespace tov
