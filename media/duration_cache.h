#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

namespace tov {

// Media lengths remembered by path, size and modification time, so that a file played again
// and again is read once; a file changed in place is read again. Streams and what cannot be
// looked at on disk are asked every time.
class DurationCache {
public:
    using Probe = std::function<double(const QString& path)>;

    explicit DurationCache(Probe probe) : probe_(std::move(probe)) {}

    double secondsOf(const QString& path);

private:
    struct Known {
        qint64 size = 0;
        QDateTime modified;
        double seconds = 0;
    };

    Probe probe_;
    QHash<QString, Known> known_;
};

} // namespace tov
