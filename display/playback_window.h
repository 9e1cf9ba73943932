#pragma once

#include "display/playback_pointer.h"

#include <QPixmap>
#include <QWidget>

namespace tov {

class Station;

// frmPlay, the audience's window: borderless, black, top-most and out of the task bar. Its
// player area shows the main player's video and its picture area the slideshow, both over
// the whole window; behind them lies the background picture Vbg.jpg when there is one.
class PlaybackWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kBackground = QStringLiteral("Vbg.jpg");

    explicit PlaybackWindow(Station& station, QWidget* parent = nullptr);

    QWidget* playerArea() const { return playerArea_; }
    QWidget* pictureArea() const { return pictureArea_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followState();
    void pointerEvent(PlaybackPointer::Target target, QMouseEvent* event);

    Station& station_;
    QWidget* playerArea_;
    QWidget* pictureArea_;
    QPixmap background_;
};

} // namespace tov
