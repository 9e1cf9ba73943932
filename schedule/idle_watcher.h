#pragma once

#include <QObject>
#include <QSize>

#include <functional>

namespace tov {
namespace platform {
class Clock;
class SystemServices;
class Timer;
} // namespace platform

class MainOptions;
class WindowStates;

// tmrList_10S: once nobody has touched keyboard or mouse for a while, the station tidies up
// its desktop: the main window back on its lists, the management windows hidden, the
// pointer moved off the picture.
class IdleWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 20000;
    static constexpr int kIdleAfterMs = 19001;
    // Every window the operator manages the station in.
    static const QStringList& managementWindows();

    struct Uses {
        platform::Clock& clock;
        platform::SystemServices& system;
        const MainOptions& options;
        WindowStates& windows;
        std::function<QSize()> playbackSize; // the playback window, in pixels
    };

    explicit IdleWatcher(Uses uses, QObject* parent = nullptr);

    void start();

signals:
    // Nobody has touched keyboard or mouse for kIdleAfterMs.
    void inputIdle();
    void taskTableTabWanted();
    void playListTabWanted();

private:
    void onTimer();
    void parkPointer();

    Uses p_;
    platform::Timer* checkTimer_; // tmrList_10S
};

} // namespace tov
