/*
 * A frameless black window that fills the primary screen and plays the preview through its own
 * player, kept in step by a PreviewFollower. open shows it and starts the follower and the focus
 * timer. A click, a key press or losing focus after having had it ends the preview through finish,
 * which hides the window, stops both and emits closed once. dismiss does the same without the
 * signal.
 */
#include "display/full_screen_preview.h"

#include "app/station.h"
#include "display/preview_surface.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace tov {

FullScreenPreview::FullScreenPreview(Station& station, PreviewFollower::Playback playback, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      player_(station.platform().players.createPlayer(PreviewFollower::kFullScreenPlayer, this)),
      follower_(new PreviewFollower(std::move(playback), *player_, station.platform().clock,
                                    QStringLiteral("tmrFullSynch"), PreviewFollower::Backdrop::FullScreen, this)),
      tmrFormOnTop_(station.platform().clock.createTimer(QStringLiteral("tmrFormOnTop"), kFocusWatchMs, this))
{
    setObjectName(QStringLiteral("frmFullMV"));
    setWindowTitle(QStringLiteral("全屏预览视窗"));
    setStyleSheet(QStringLiteral("background: black;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PreviewSurface(*follower_, *player_, station.folder().file(PreviewSurface::kBackgroundFile), this));
    connect(tmrFormOnTop_, &platform::Timer::timeout, this, &FullScreenPreview::watchFocus);
}

void FullScreenPreview::open()
{
    // Without a primary screen, the geometry is left as it is before the window is maximised.
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        setGeometry(primary->geometry());
    showMaximized();
    raise();
    activateWindow();
    follower_->start();
    tmrFormOnTop_->start();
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
    // Set first, so that a later click, key or focus loss returns early from finish and closed is
    // not emitted again.
    finished_ = true;
    tmrFormOnTop_->stop();
    // Both the follower and the focus timer stop, so nothing keeps driving a hidden window.
    follower_->stop();
    hide();
}

void FullScreenPreview::finish()
{
    if (finished_)
        return;
    dismiss();
    emit closed();
}

} // namespace tov
