#pragma once

#include "display/playback_pointer.h"

#include <QPixmap>
#include <QWidget>

namespace tov {

class DisplayParts;
namespace platform {
class MediaPlayer;
}

// frmPlay, the audience's window: borderless, black, top-most and out of the task bar. Its
// player area shows the main player's video and its picture area the slideshow, both over
// the whole window; behind them lies the background picture Vbg.jpg when there is one.
class PlaybackWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kBackground = QStringLiteral("Vbg.jpg");

    // backgroundFile: the picture behind both areas.
    PlaybackWindow(DisplayParts& display, platform::MediaPlayer& mainPlayer, const QString& backgroundFile,
                   QWidget* parent = nullptr);

    QWidget* playerArea() const { return playerArea_; }
    QWidget* pictureArea() const { return pictureArea_; }

    // Once the station has loaded its options: the pointer leaves the picture, and the window
    // shows when it should.
    void stationLoaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followState();
    static QRect wholeScreenOf(const QRect& rect);
    void pointerEvent(PlaybackPointer::Target target, QMouseEvent* event);

    DisplayParts& display_;
    QWidget* playerArea_;
    QWidget* pictureArea_;
    QPixmap background_;
};

} // namespace tov
