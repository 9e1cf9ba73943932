#pragma once

#include <QOpenGLWidget>
#include <QPointer>

struct mpv_render_context;

namespace tov {

class MpvPlayer;
namespace platform {
class MediaPlayer;
}

// Shows the video of one player. The player must be made with vo "libmpv" (MpvPlayerFactory
// does that for the players named as video players); any other player, a simulated one too,
// leaves the view black. Widgets placed over the view stay visible.
class MpvVideoView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit MpvVideoView(QWidget* parent = nullptr);
    ~MpvVideoView() override;

    // nullptr detaches. The view may be given its player before or after it is first shown.
    void setPlayer(platform::MediaPlayer* player);

    // The player's video area: a view when the platform draws OpenGL in widgets, else a black
    // area (an OpenGL widget brings down a window on the offscreen platform).
    static QWidget* createArea(platform::MediaPlayer* player, QWidget* parent);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    static void onFrameReady(void* self);
    void attach();
    void detach();
    void frameReady();

    QPointer<MpvPlayer> player_;
    mpv_render_context* render_ = nullptr;
};

} // namespace tov
