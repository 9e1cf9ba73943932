/*
 * Runs the picture slideshow: each timer tick picks the next index, in turn or at random, from the
 * store's picture list as it stands at that moment, and show checks that file before emitting
 * pictureShown. Only the selected index and the paused flag are kept here.
 */
#include "advertising/slideshow.h"

#include "advertising/advertising_store.h"
#include "advertising/picture_file.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/trace.h"

namespace tov {

// The timer is created with interval 0, so nothing ticks until start sets one.
Slideshow::Slideshow(platform::Clock& clock, platform::Trace& trace, const AdvertisingStore& store,
                     std::function<double()> random, QObject* parent)
    : QObject(parent), store_(store), trace_(trace), random_(std::move(random)),
      switchTimer_(clock.createTimer(QStringLiteral("tmrSwitching"), 0, this))
{
    connect(switchTimer_, &platform::Timer::timeout, this, &Slideshow::onSwitch);
}

void Slideshow::start(int intervalMs)
{
    switchTimer_->setInterval(intervalMs);
    resumeSwitching();
}

void Slideshow::resumeSwitching()
{
    // Interval 0 leaves the timer stopped, so a resume never starts a slideshow that was never
    // given an interval.
    if (switchTimer_->interval() > 0)
        switchTimer_->start();
}

void Slideshow::stop() { switchTimer_->stop(); }

bool Slideshow::switching() const { return switchTimer_->isActive(); }

void Slideshow::togglePause()
{
    paused_ = !paused_;
    if (paused_)
        stop();
    else
        resumeSwitching();
    trace_.record(QStringLiteral("advert"), {{"action", paused_ ? "pause" : "resume"}});
    emit pausedChanged(paused_);
}

void Slideshow::stopPaused()
{
    stop();
    paused_ = true;
    emit pausedChanged(true);
}

void Slideshow::onSwitch()
{
    const QStringList& pictures = store_.settings().pictures;
    // With fewer than two pictures nothing switches: the single picture is shown (or an empty list
    // clears the area) and the timer stops.
    if (pictures.size() < 2) {
        show(0);
        stop();
        return;
    }
    // Mode 0 steps on and wraps: from -1 the next is 0, and from 2 of 3 it is 0. At random, 0.7
    // over 4 pictures gives 2.8, so index 2.
    if (store_.settings().pictureMode == 0)
        show((selected_ + 1) % pictures.size());
    else
        show(qBound(0, int(random_() * pictures.size()), int(pictures.size()) - 1));
}

void Slideshow::show(int index)
{
    const QStringList& pictures = store_.settings().pictures;
    if (pictures.isEmpty()) {
        selected_ = -1;
        clearPicture();
        return;
    }
    if (index < 0 || index >= pictures.size())
        return;
    selected_ = index;
    const QString path = store_.fileToOpen(pictures[index]);
    if (looksLikePicture(path))
        showPath(path);
}

void Slideshow::clearPicture() { showPath(QString()); }

void Slideshow::showPath(const QString& path)
{
    trace_.record(QStringLiteral("picture"), {{"path", path}});
    emit pictureShown(path);
}

} // namespace tov
