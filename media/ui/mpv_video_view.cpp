#include "media/ui/mpv_video_view.h"

#include "media/mpv_player.h"

#include <QMetaObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <mpv/render_gl.h>

namespace tov {
namespace {

void* procAddress(void*, const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

} // namespace

MpvVideoView::MpvVideoView(QWidget* parent) : QOpenGLWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MpvVideoView::~MpvVideoView() { setPlayer(nullptr); }

void MpvVideoView::setPlayer(platform::MediaPlayer* player)
{
    if (player_) {
        freeRender();
        player_->setVideoOutput({});
        disconnect(player_, nullptr, this, nullptr);
    }
    player_ = qobject_cast<MpvPlayer*>(player);
    if (!player_)
        return;
    player_->setVideoOutput({"libmpv"});
    // The player makes its handle when it first loads and lets it go when idle; the render
    // context must go before the handle it was made from.
    connect(player_, &MpvPlayer::opened, this, [this] {
        if (context())
            attach();
    });
    connect(player_, &MpvPlayer::closing, this, &MpvVideoView::freeRender);
    if (context())
        attach();
    update();
}

void MpvVideoView::initializeGL() { attach(); }

void MpvVideoView::attach()
{
    if (!player_ || !player_->handle() || render_)
        return;
    makeCurrent();
    mpv_opengl_init_params gl{&procAddress, nullptr};
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    render_ = player_->handle()->createRenderContext(params);
    if (render_)
        mpv_render_context_set_update_callback(render_, &MpvVideoView::onFrameReady, this);
    doneCurrent();
}

void MpvVideoView::freeRender()
{
    if (!render_)
        return;
    makeCurrent();
    mpv_render_context_free(render_);
    render_ = nullptr;
    doneCurrent();
}

// Called on one of mpv's threads: only queue the work for ours.
void MpvVideoView::onFrameReady(void* self)
{
    auto* view = static_cast<MpvVideoView*>(self);
    QMetaObject::invokeMethod(view, [view] { view->frameReady(); }, Qt::QueuedConnection);
}

void MpvVideoView::frameReady()
{
    if (!render_ || !(mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME))
        return;
    if (isVisible()) {
        update();
        return;
    }
    // A hidden view is not painted, yet mpv waits for each frame to be drawn.
    makeCurrent();
    paintGL();
    doneCurrent();
}

void MpvVideoView::paintGL()
{
    if (!render_) {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), static_cast<int>(width() * ratio),
                       static_cast<int>(height() * ratio), 0};
    int flipY = 1;
    // The timers share this thread: never wait here for a frame's display time.
    int waitForTargetTime = 0;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &waitForTargetTime},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(render_, params);
}

} // namespace tov
