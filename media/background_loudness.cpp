/*
 * Answers loudness levels from a cache and measures missing ones on an idle-priority thread.
 * levelOf returns a level only while the file's stamp still matches the cached one. Otherwise it
 * queues the path and returns nothing. The result comes back through take on this object's thread,
 * which caches it and emits measured.
 */
#include "media/background_loudness.h"

#include <QMetaObject>

namespace tov {

LoudnessMeasuredInBackground::LoudnessMeasuredInBackground(LoudnessMeasuredAtOnce::Meter meter, QObject* parent)
    : QObject(parent), meter_(std::move(meter)), worker_(new QObject)
{
    // worker_ has no parent, which lets it be moved to the thread; it is deleted on that thread
    // once the thread finishes.
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("loudness"));
    thread_.start(QThread::IdlePriority);
}

LoudnessMeasuredInBackground::~LoudnessMeasuredInBackground()
{
    // Set before quit, so jobs still queued on the worker return at once and only the measurement
    // under way is waited for.
    ending_ = true;
    thread_.quit();
    thread_.wait();
}

std::optional<platform::LoudnessLevel> LoudnessMeasuredInBackground::levelOf(const QString& path)
{
    const std::optional<LoudnessCache::Stamp> stamp = LoudnessCache::stampOf(path);
    if (!stamp)
        return std::nullopt;
    if (const LoudnessCache::Known* known = cache_.find(path, *stamp))
        return known->level;
    queue(path, *stamp);
    return std::nullopt;
}

void LoudnessMeasuredInBackground::measureAhead(const QStringList& paths)
{
    for (const QString& path : paths)
        levelOf(path);
}

void LoudnessMeasuredInBackground::queue(const QString& path, const LoudnessCache::Stamp& stamp)
{
    // A queued path is not queued again until take clears it, so repeated measureAhead calls over
    // one list add no work.
    if (queued_.contains(path))
        return;
    queued_.insert(path);
    QMetaObject::invokeMethod(worker_, [this, path, stamp] {
        if (ending_)
            return;
        const LoudnessCache::Known known{stamp, meter_(path)};
        QMetaObject::invokeMethod(this, [this, path, known] { take(path, known); }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void LoudnessMeasuredInBackground::take(const QString& path, const LoudnessCache::Known& known)
{
    queued_.remove(path);
    cache_.remember(path, known);
    emit measured(path);
}

} // namespace tov
