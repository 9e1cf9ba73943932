/*
 * Shows one picture decoded on a single worker thread: setPicture and resizes start a decode, the
 * worker posts its image back to the view's thread, and a generation counter lets only the newest
 * decode take effect, so image_ and shown_ change only on the view's thread.
 */
#include "media/ui/picture_view.h"

#include "media/ui/picture_decoder.h"

#include <QPainter>

namespace tov {

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // One worker, so decodes run one at a time in the order they were started.
    decoder_.setMaxThreadCount(1);
}

PictureView::~PictureView()
{
    // Decodes still queued are dropped and the one running is waited for before the view's members
    // go.
    decoder_.clear();
    decoder_.waitForDone();
}

void PictureView::setPicture(const QString& path)
{
    path_ = path;
    if (path.isEmpty()) {
        // Raising the generation turns any decode still running into a stale one.
        ++generation_;
        image_ = QImage();
        shown_.clear();
        update();
        return;
    }
    decode();
}

void PictureView::decode()
{
    const quint64 generation = ++generation_;
    // A switch made before the last one was decoded makes that one useless.
    decoder_.clear();
    decoder_.start([this, generation, path = path_, area = size()] {
        const QImage image = decodeFitted(path, area);
        QMetaObject::invokeMethod(this, [this, generation, image, path] { takeDecoded(generation, image, path); },
                                  Qt::QueuedConnection);
    });
}

void PictureView::takeDecoded(quint64 generation, const QImage& image, const QString& path)
{
    // A decode started before a later setPicture, clear or decode is ignored here.
    if (generation != generation_)
        return;
    if (!image.isNull()) {
        image_ = image;
        shown_ = path;
        update();
    }
    emit pictureReady(!image.isNull());
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (image_.isNull())
        return;
    // A view resized since the decode draws it scaled until the new decode arrives.
    const QSize shown = image_.size().scaled(size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(centred(shown, size()), image_);
}

void PictureView::resizeEvent(QResizeEvent*)
{
    // Decodes again only when the fit changes: a 400×300 image in a view grown to 800×700 fits as
    // 800×600 and is decoded anew, while a view of 400×500 still fits 400×300 and is not.
    if (!path_.isEmpty() && image_.size() != image_.size().scaled(size(), Qt::KeepAspectRatio))
        decode();
}

} // namespace tov
