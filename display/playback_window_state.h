#pragma once

#include <QObject>
#include <QRect>
#include <QString>

namespace tov {

class WindowStates;

// What the playback window (frmPlay) shows. The playback logic and the view states decide;
// the window, its overlay and the preview in the main window read it and follow its signals.
class PlaybackWindowState : public QObject {
    Q_OBJECT
public:
    static inline const QString kWindow = QStringLiteral("frmPlay");

    explicit PlaybackWindowState(WindowStates& windows, QObject* parent = nullptr);

    // Through WindowStates, so every change is traced as a "window" event.
    bool isVisible() const;
    void setVisible(bool visible);
    // Brings the window and its overlay to the top-most layer.
    void raise() { emit raiseRequested(); }

    // Pixels of the virtual desktop.
    QRect rect() const { return rect_; }
    void setRect(const QRect& rect);

    // The player area shows video; the picture area shows the slideshow while audio plays.
    bool playerAreaVisible() const { return playerArea_; }
    void setPlayerAreaVisible(bool visible);
    bool pictureAreaVisible() const { return pictureArea_; }
    void setPictureAreaVisible(bool visible);
    // The picture the picture area shows, "" for none.
    QString picturePath() const { return picturePath_; }
    void setPicturePath(const QString& path);

    // insertState of the inserted video: 0 none, 1 an inserted video plays, 2 the
    // interrupted item was resumed.
    int insertState() const { return insertState_; }
    void setInsertState(int state);

    // "全屏": the window covers the whole screen its rectangle stands on, whatever the rectangle.
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);

    // chkLockViewer: the window cannot be dragged and clicks on its player are ignored.
    bool locked() const { return locked_; }
    void setLocked(bool locked);

signals:
    void visibilityChanged(bool visible);
    void raiseRequested();
    void rectChanged(const QRect& rect);
    void areasChanged();
    void picturePathChanged(const QString& path);
    void insertStateChanged(int state);
    void lockedChanged(bool locked);

private:
    WindowStates& windows_;
    QRect rect_{0, 0, 1024, 768};
    bool playerArea_ = true;
    bool pictureArea_ = false;
    QString picturePath_;
    int insertState_ = 0;
    bool locked_ = false;
    bool fullScreen_ = false;
};

} // namespace tov
