#pragma once

#include "media/loudness_cache.h"

#include <QObject>
#include <QSet>
#include <QThread>

#include <atomic>

namespace tov {

// Measures files one after another on a worker thread of the lowest priority, so that playing
// never waits for a measurement: a file asked for before it is measured has no level yet.
// Results are remembered on the thread that made this object.
class LoudnessMeasuredInBackground final : public QObject, public platform::LoudnessLevels {
    Q_OBJECT
public:
    explicit LoudnessMeasuredInBackground(LoudnessMeasuredAtOnce::Meter meter, QObject* parent = nullptr);
    // Waits for the file under way; files still queued are left.
    ~LoudnessMeasuredInBackground() override;

    std::optional<platform::LoudnessLevel> levelOf(const QString& path) override;
    void measureAhead(const QStringList& paths) override;

signals:
    // A measurement of path is remembered.
    void measured(const QString& path);

private:
    void queue(const QString& path, const LoudnessCache::Stamp& stamp);
    void take(const QString& path, const LoudnessCache::Known& known);

    LoudnessMeasuredAtOnce::Meter meter_;
    LoudnessCache cache_;
    QSet<QString> queued_;
    QThread thread_;
    QObject* worker_;
    std::atomic<bool> ending_{false};
};

} // namespace tov
