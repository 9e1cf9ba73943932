#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

namespace tov {

class MainOptions;
class PlaybackDisplay;
class PlaybackWindowState;
class WindowStates;
namespace platform {
class MediaPlayer;
class SystemServices;
} // namespace platform

// What the pointer does on the playback window: dragging it, the view menu, leaving the
// screen-saver display. The window reports where the pointer acted; the decisions are here.
class PlaybackPointer : public QObject {
    Q_OBJECT
public:
    enum class Target { Window, PictureArea, Player };
    enum Button { Left = 1, Right = 2 };
    static inline const QString kScreenSaver = QStringLiteral("屏保"); // chkPingBao

    struct Uses {
        PlaybackDisplay& display;
        PlaybackWindowState& window;
        WindowStates& windows;
        MainOptions& options;
        platform::SystemServices& system;
        platform::MediaPlayer& player;
        std::function<int()> heightField; // the geometry panel's height field
    };

    explicit PlaybackPointer(Uses uses, QObject* parent = nullptr);

    // Positions are in pixels of the desktop.
    void buttonDown(Target target, const QPoint& at);
    void leftDrag(const QPoint& at);
    void buttonUp(Target target, int button);
    // Without the screen-saver display a click only repeats what its release did.
    void click(Target target);
    // The shared reaction to a release, also of the overlay's elements.
    void release(int button);
    // Moves the pointer out of the picture, as when the window is created.
    void park();

signals:
    // The main window's view menu, at the pointer.
    void viewMenuRequested(const QPoint& at);
    // The screen-saver display was left: the main window's tool bar hides and the station's
    // icon goes to the notification area.
    void screenSaverLeft();

private:
    bool screenSaver() const;
    void leaveScreenSaver();

    Uses parts_;
    QPoint dragAnchor_;
};

} // namespace tov
