#pragma once

#include <QObject>

#include <functional>

namespace tov {

class AdvertisingStore;
namespace platform {
class Clock;
class Timer;
class Trace;
} // namespace platform

// The picture slideshow (tmrSwitching) over the advertising window's picture list, in turn
// or at random, and the pause button cmdStop that holds its running or paused state.
class Slideshow : public QObject {
    Q_OBJECT
public:
    // random: uniform in [0, 1).
    Slideshow(platform::Clock& clock, platform::Trace& trace, const AdvertisingStore& store,
              std::function<double()> random, QObject* parent = nullptr);

    // Starts the switching every intervalMs; 0 leaves it without ticks.
    void start(int intervalMs);
    // Starts again at the interval it had (the playback window's content check).
    void resumeSwitching();
    void stop();
    bool switching() const;

    // cmdStop: a running slideshow pauses, a paused one runs again; music plays on.
    void togglePause();
    // Stopped with the pause button showing its paused state.
    void stopPaused();
    bool paused() const { return paused_; }

    // Selects the entry and shows it (a click on the list, the first task picture).
    void show(int index);
    int selected() const { return selected_; }
    // The list was replaced: the next switch in turn shows its first entry.
    void forgetSelection() { selected_ = -1; }
    // Clears the picture area.
    void clearPicture();

signals:
    // cmdStop shows the new state.
    void pausedChanged(bool paused);
    // A picture went to the playback window and the preview; "" clears them.
    void pictureShown(const QString& path);

private:
    void onSwitch();
    void showPath(const QString& path);

    const AdvertisingStore& store_;
    platform::Trace& trace_;
    std::function<double()> random_;
    platform::Timer* switchTimer_; // tmrSwitching
    int selected_ = -1;
    bool paused_ = false;
};

} // namespace tov
