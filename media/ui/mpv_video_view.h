#pragma once

#include <QOpenGLWidget>
#include <QPointer>

struct mpv_render_context;

namespace tov {

class MpvPlayer;
namespace platform {
class MediaPlayer;
}

// Shows the video of one player through libmpv's render API, for platforms where mpv cannot
// draw into a window of ours. Any other player, a simulated one too, leaves the view black.
// Widgets placed over the view stay visible.
class MpvVideoView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit MpvVideoView(QWidget* parent = nullptr);
    ~MpvVideoView() override;

    // nullptr detaches. The view may be given its player before or after it is first shown.
    void setPlayer(platform::MediaPlayer* player);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    static void onFrameReady(void* self);
    void attach();
    void freeRender();
    void frameReady();

    QPointer<MpvPlayer> player_;
    mpv_render_context* render_ = nullptr;
};

} // namespace tov
