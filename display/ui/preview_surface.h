#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace tov {

class PreviewFollower;
namespace platform {
class MediaPlayer;
}

// A preview's player, picture and background stacked over each other and filling the
// widget; each shows when the follower says so. Black where none does.
class PreviewSurface : public QWidget {
    Q_OBJECT
public:
    // The playback window's background picture in the data folder.
    static inline const QString kBackgroundFile = QStringLiteral("Vbg.jpg");

    // background: the path of the background picture, drawn stretched when it exists.
    PreviewSurface(PreviewFollower& follower, platform::MediaPlayer& player, const QString& background,
                   QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showLook();

    PreviewFollower& follower_;
    QWidget* video_;
    QLabel* picture_;
    QPixmap background_;
    QString shownPicture_;
};

} // namespace tov
