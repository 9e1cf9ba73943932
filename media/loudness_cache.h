#pragma once

#include "platform/loudness.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace tov {

// Loudness measurements remembered by path, size and modification time, as the media lengths
// are: a file changed in place is measured again.
class LoudnessCache {
public:
    // What a file on disk looks like now; nothing for a stream or what is no regular file.
    struct Stamp {
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    struct Known {
        Stamp stamp;
        std::optional<platform::LoudnessLevel> level; // nothing: the file has no sound to measure
    };
    static std::optional<Stamp> stampOf(const QString& path);

    // What was measured of the file as it now is at stamp.
    const Known* find(const QString& path, const Stamp& stamp) const;
    void remember(const QString& path, const Known& known) { known_.insert(path, known); }

private:
    QHash<QString, Known> known_;
};

// Measures a file the moment it is first asked for its level: for a simulated run, where a
// measurement costs no simulated time, and for tests. Measuring ahead would only measure files
// a plan may never play, so it does nothing.
class LoudnessMeasuredAtOnce final : public platform::LoudnessLevels {
public:
    using Meter = std::function<std::optional<platform::LoudnessLevel>(const QString& path)>;
    explicit LoudnessMeasuredAtOnce(Meter meter) : meter_(std::move(meter)) {}

    std::optional<platform::LoudnessLevel> levelOf(const QString& path) override;
    void measureAhead(const QStringList& paths) override;

private:
    Meter meter_;
    LoudnessCache cache_;
};

} // namespace tov
