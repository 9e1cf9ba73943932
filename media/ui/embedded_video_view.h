#pragma once

#include <QPointer>
#include <QWidget>

namespace tov {

class MpvPlayer;
namespace platform {
class MediaPlayer;
}

// Shows the video of one player on X11: mpv draws into this widget's own native window with
// the output it finds best, at the cost of mpv on its own. The player draws only while the
// view is shown. Windows stacked over the view's window stay visible; plain widgets placed
// over it inside the same window do not. Any other player leaves the view black.
class EmbeddedVideoView : public QWidget {
    Q_OBJECT
public:
    explicit EmbeddedVideoView(QWidget* parent = nullptr);
    ~EmbeddedVideoView() override;

    // nullptr detaches.
    void setPlayer(platform::MediaPlayer* player);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void followVisibility();

    QPointer<MpvPlayer> player_;
};

} // namespace tov
