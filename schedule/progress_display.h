#pragma once

#include <QObject>
#include <QString>

namespace tov {
namespace platform {
class MediaPlayer;
}

// What the main window shows of the item that plays: position, duration, how far along the
// progress line reaches, and the item's name.
class ProgressDisplay : public QObject {
    Q_OBJECT
public:
    static inline const QString kIdlePosition = QStringLiteral("00:00 /");
    static inline const QString kIdleDuration = QStringLiteral("00:00");

    explicit ProgressDisplay(platform::MediaPlayer& player, QObject* parent = nullptr);

    const QString& positionText() const { return position_; }
    const QString& durationText() const { return duration_; }
    // Position over duration, both in whole seconds; 0 while the length is unknown.
    double fraction() const { return fraction_; }
    const QString& nowPlaying() const { return nowPlaying_; }

    // The playback window saw an item start: its length is read at the next refresh.
    void itemStarted(const QString& mediaName);
    // Once per clock tick.
    void refresh();

signals:
    void changed();

private:
    void showPlaying();
    void showStopped();

    platform::MediaPlayer& player_;
    bool newItem_ = false;
    QString position_ = kIdlePosition;
    QString duration_ = kIdleDuration;
    double fraction_ = 0;
    QString nowPlaying_;
};

} // namespace tov
