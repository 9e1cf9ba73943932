#include "media/ui/embedded_video_view.h"

#include "media/mpv_player.h"
#include "platform/x11_input.h"

#include <QPainter>

namespace tov {
namespace {

// Outputs that draw into a given window, best first; mpv takes the first that works here.
// The GPU output only where the server renders through the hardware: on Mesa's software
// renderer (Xvfb) mpv's OpenGL output crashed in the renderer or broke the X connections
// after a few starts and stops, and plain X11 drawing is the cheapest there anyway.
const QByteArray& windowOutputs()
{
    static const QByteArray outputs = platform::x11DirectRendering() ? "gpu,xv,x11" : "xv,x11";
    return outputs;
}

} // namespace

// The native window is made when a player first draws (winId() makes it): a native window
// makes its ancestors and their children native too, and a console full of native windows
// repaints and flushes every one of them, even while nothing plays.
EmbeddedVideoView::EmbeddedVideoView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

EmbeddedVideoView::~EmbeddedVideoView() { setPlayer(nullptr); }

void EmbeddedVideoView::setPlayer(platform::MediaPlayer* player)
{
    if (player_)
        player_->setVideoOutput({});
    player_ = qobject_cast<MpvPlayer*>(player);
    followVisibility();
}

// mpv draws in a window of its own inside this one, which the X server keeps clear of our
// painting: the black shows only where and while mpv draws nothing.
void EmbeddedVideoView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

void EmbeddedVideoView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followVisibility();
}

void EmbeddedVideoView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    followVisibility();
}

// A hidden view costs nothing: mpv closes its output and decodes without drawing.
void EmbeddedVideoView::followVisibility()
{
    if (!player_)
        return;
    if (isVisible())
        player_->setVideoOutput({windowOutputs(), static_cast<quint64>(winId())});
    else
        player_->setVideoOutput({});
}

} // namespace tov
