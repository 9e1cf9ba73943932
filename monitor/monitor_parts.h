#pragma once

#include "monitor/metrics_endpoint.h"
#include "monitor/station_health.h"

#include <memory>

namespace tov {

class DataFolder;
class MessageLog;
namespace platform {
struct Platform;
} // namespace platform

// Health for Prometheus: the station's metrics, published once a second to an endpoint
// that answers scrapes from its own thread. Off unless 【CONTROL】.ini [monitor] switches it on.
class MonitorParts {
public:
    struct Uses {
        platform::Platform& platform;
        const DataFolder& folder;
        MessageLog& log;
        std::function<StationHealth::WorkState()> workState;
        std::function<std::optional<StationHealth::RunningItem>()> runningItem;
        std::function<std::optional<QDateTime>()> nextTaskStart;
    };
    explicit MonitorParts(const Uses& uses);

    // Starts the endpoint when it is switched on; a run on simulated time never listens.
    void load();
    // The station's second: the endpoint gets the metrics as they are now.
    void tick();

    // The endpoint while one listens.
    const MetricsEndpoint* endpoint() const { return endpoint_.get(); }

    StationHealth health;

private:
    platform::Platform& platform_;
    MessageLog& log_;
    QString controlFile_;
    std::unique_ptr<MetricsEndpoint> endpoint_;
};

} // namespace tov
