#pragma once

#include "monitor/prometheus_text.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QObject>

#include <functional>
#include <optional>

namespace tov {
namespace platform {
class Clock;
class Trace;
} // namespace platform

// The station's health as metrics: what it does now, what it has played, what comes next.
// It is asked once a second on the station's own thread; the counters grow as items end.
class StationHealth : public QObject {
    Q_OBJECT
public:
    enum class WorkState { Starting, Working, StopDay, OutsideHours };
    struct RunningItem {
        QString kind;
        QString task; // task or announcement; empty for advertising and the operator's items
    };
    struct Uses {
        platform::Clock& clock;
        platform::Trace& trace; // the network time's results
        QString folder;         // whose disk's free bytes are shown
        std::function<WorkState()> workState;
        std::function<std::optional<RunningItem>()> runningItem;
        std::function<std::optional<QDateTime>()> nextTaskStart;
    };

    explicit StationHealth(const Uses& uses, QObject* parent = nullptr);

    // An item ended: played (to its end or cut) or failed.
    void countEnded(const QString& kind, bool failed);

    QList<MetricFamily> metrics() const;

private:
    void onEvent(const QString& kind, const QJsonObject& fields);
    MetricFamily itemCounts(const QString& name, const QString& help, const QMap<QString, qint64>& counts) const;

    Uses uses_;
    QMap<QString, qint64> played_;
    QMap<QString, qint64> failed_;
    struct NetTimeResult {
        QString state;
        QDateTime at;
    };
    std::optional<NetTimeResult> netTime_;
};

} // namespace tov
