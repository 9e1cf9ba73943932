/*
 * A frameless black window on the primary screen, showing a PreviewSurface driven by a
 * FullScreen-backdrop PreviewFollower. open shows the window, then starts the follower and a
 * focus-watch timer. Any click or key press calls finish, and so does losing activation after
 * having had it. finish dismisses once and emits closed. dismiss alone stops both timers and hides
 * the window without emitting, for an owner that closes the window itself.
 */
#include "display/ui/full_screen_preview.h"

#include "display/ui/preview_surface.h"
#include "platform/platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace tov {

FullScreenPreview::FullScreenPreview(const PreviewUses& uses, PreviewFollower::Playback playback, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      player_(uses.platform.players.createPlayer(PreviewFollower::kFullScreenPlayer, this)),
      follower_(new PreviewFollower(std::move(playback), *player_, uses.platform.clock,
                                    QStringLiteral("tmrFullSynch"), PreviewFollower::Backdrop::FullScreen, this)),
      focusWatch_(uses.platform.clock.createTimer(QStringLiteral("tmrFormOnTop"), kFocusWatchMs, this))
{
    setObjectName(QStringLiteral("frmFullMV"));
    setWindowTitle(QStringLiteral("全屏预览视窗"));
    setStyleSheet(QStringLiteral("background: black;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PreviewSurface(*follower_, *player_, uses.backgroundFile, this));
    connect(focusWatch_, &platform::Timer::timeout, this, &FullScreenPreview::watchFocus);
}

void FullScreenPreview::open()
{
    // Without a primary screen the geometry is left as it is.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        setGeometry(primary->geometry());
    showMaximized();
    raise();
    activateWindow();
    // The follower starts only once the window is shown.
    follower_->start();
    focusWatch_->start();
}

void FullScreenPreview::mousePressEvent(QMouseEvent*) { finish(); }

void FullScreenPreview::keyPressEvent(QKeyEvent*) { finish(); }

void FullScreenPreview::watchFocus()
{
    // The window manager may take a moment to activate the window: only losing it counts.
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_)
        finish();
}

void FullScreenPreview::dismiss()
{
    // Setting finished_ first makes a later click, key or focus loss return early in finish
    // instead of emitting closed.
    finished_ = true;
    focusWatch_->stop();
    follower_->stop();
    hide();
}

void FullScreenPreview::finish()
{
    // closed is emitted at most once, even if several events arrive.
    if (finished_)
        return;
    dismiss();
    emit closed();
}

} // namespace tov
