/*
 * Stacks a video area and a picture label over a painted background, all filling the widget, and
 * keeps their visibility in step with the follower. Each lookChanged signal reruns showLook, which
 * toggles both children, reloads the picture only when its path changed, and schedules a repaint.
 * paintEvent then draws either the stretched background or black beneath them.
 */
#include "display/ui/preview_surface.h"

#include "display/preview_follower.h"
#include "media/ui/video_area.h"

#include <QFile>
#include <QLabel>
#include <QPainter>

namespace tov {

PreviewSurface::PreviewSurface(PreviewFollower& follower, platform::MediaPlayer& player, const QString& background,
                               QWidget* parent)
    : QWidget(parent), follower_(follower), video_(createVideoArea(&player, this)), picture_(new QLabel(this)),
      background_(QFile::exists(background) ? QPixmap(background) : QPixmap())
{
    // paintEvent covers every pixel with the background or with black, so Qt need not clear the
    // widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    video_->setObjectName(QStringLiteral("wmpPreviewView"));
    picture_->setObjectName(QStringLiteral("imgPreview"));
    picture_->setScaledContents(true);
    // Clicks go to the window that holds the preview: the full-screen preview closes on them.
    for (QWidget* w : {static_cast<QWidget*>(video_), static_cast<QWidget*>(picture_)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&follower_, &PreviewFollower::lookChanged, this, &PreviewSurface::showLook);
    // Applies the follower's current look at once instead of waiting for the first signal.
    showLook();
}

void PreviewSurface::showLook()
{
    video_->setVisible(follower_.playerVisible());
    // Comparing with the last shown path avoids reloading the same file on every look change; an
    // empty path clears the label.
    if (follower_.picture() != shownPicture_) {
        shownPicture_ = follower_.picture();
        picture_->setPixmap(shownPicture_.isEmpty() ? QPixmap() : QPixmap(shownPicture_));
    }
    picture_->setVisible(follower_.pictureVisible());
    update();
}

void PreviewSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A missing background file leaves background_ null, so black is painted even when the
    // follower asks for the background.
    if (follower_.backgroundVisible() && !background_.isNull())
        painter.drawPixmap(rect(), background_);
    else
        painter.fillRect(rect(), Qt::black);
}

void PreviewSurface::resizeEvent(QResizeEvent*)
{
    video_->setGeometry(rect());
    picture_->setGeometry(rect());
}

} // namespace tov
