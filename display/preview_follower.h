#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace tov {
namespace platform {
class Clock;
class MediaPlayer;
class Timer;
} // namespace platform

// A muted second player and a picture that follow the playback window every 1500 ms: the
// preview in the main window and the full-screen preview work the same way and differ only
// in what shows behind the player. The windows show what the follower decides.
class PreviewFollower : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1500;
    // The preview players: the main window's and the full-screen preview's.
    static inline const QString kMainWindowPlayer = QStringLiteral("wmpPreview");
    static inline const QString kFullScreenPlayer = QStringLiteral("wmpFullMV");

    enum class Backdrop {
        Embedded,  // the picture follows the playback window's picture area; the background
                   // picture shows whenever neither player nor picture does
        FullScreen // the picture shows for audio items; the background is always beneath
    };

    // What the follower reads of the playback window and the play list.
    struct Playback {
        platform::MediaPlayer& main;
        std::function<bool()> pictureAreaVisible;
        std::function<bool()> playerAreaVisible;
        std::function<QString()> picture; // what the picture area shows, "" for none
        std::function<bool()> selectedIsAudio;
    };

    // The preview player is muted at once and belongs to the caller.
    PreviewFollower(Playback playback, platform::MediaPlayer& preview, platform::Clock& clock,
                    const QString& timerName, Backdrop backdrop, QObject* parent = nullptr);

    void start();
    // Stops the timer and the preview player and hides the player, picture and background.
    void stop();
    bool running() const;
    // One synchronisation; the timer runs it every 1500 ms.
    void synchronise();

    bool playerVisible() const { return player_; }
    bool pictureVisible() const { return pictureShown_; }
    bool backgroundVisible() const { return background_; }
    QString picture() const { return picture_; }

signals:
    // Any of the four above changed.
    void lookChanged();

private:
    void followVisibility();
    void followSource();
    void followState();
    void followPosition();
    void setLook(bool player, bool picture, bool background, const QString& path);

    Playback playback_;
    platform::MediaPlayer& preview_;
    Backdrop backdrop_;
    platform::Timer* timer_;
    bool player_ = false;
    bool pictureShown_ = false;
    bool background_ = false;
    QString picture_;
};

} // namespace tov
