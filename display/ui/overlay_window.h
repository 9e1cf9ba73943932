#pragma once

#include "store/data_folder.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace tov {

class OverlayState;
class UpMoveBox;
class UpMoveText;
class WindowStates;

// frmTopMost: a frameless, top-most, see-through window over the playback window, with its
// rectangle and visibility. It draws the overlay picture, the up-moving text, the station
// logo and the clock; everywhere else the playback window shows through. It takes no input:
// clicks reach the playback window beneath.
class OverlayWindow final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kPicture = QStringLiteral("PBG.JPG");
    static inline const QString kLogo = QStringLiteral("LOGO.bmp");

    // Takes over the up-moving text's measuring.
    OverlayWindow(OverlayState& state, UpMoveText& upMove, WindowStates& windows, const DataFolder& folder,
                  QWidget* parent = nullptr);

    // Keeps the playback window's rectangle from now on.
    void follow(QWidget* playbackWindow);
    // Takes another part's element above the ones it has, and keeps it in the window's shape.
    void addElement(QWidget* element);

    QLabel* logo() const { return logo_; }
    QLabel* clock() const { return clock_; }
    UpMoveBox* upMoveBox() const { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* pictureLabel(const QString& name, const QString& file);
    void showLogo();
    void showClock();
    void placeClock();
    void updateMask();
    void followRect();
    void layOut();

    OverlayState& state_;
    QLabel* picture_;
    UpMoveBox* box_;
    QLabel* logo_;
    QLabel* clock_;
    QList<QWidget*> elements_; // of other parts, in the order added
    QPointer<QWidget> playbackWindow_;
};

} // namespace tov
