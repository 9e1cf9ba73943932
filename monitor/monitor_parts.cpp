/*
 * Wires the station's health metrics to a metrics endpoint: load reads the [monitor] settings and
 * starts listening, and each tick renders the current metrics as Prometheus text and publishes
 * them. Settings problems and listen failures go to the message log and leave the station running
 * without an endpoint.
 */
#include "monitor/monitor_parts.h"

#include "monitor/monitor_settings.h"
#include "monitor/prometheus_text.h"
#include "platform/platform.h"
#include "station/message_log.h"
#include "store/data_folder.h"
#include "store/memory_writes.h"

namespace tov {

MonitorParts::MonitorParts(const Uses& uses)
    : health({.clock = uses.platform.clock,
              .trace = uses.platform.trace,
              .folder = uses.folder.root(),
              .workState = uses.workState,
              .runningItem = uses.runningItem,
              .nextTaskStart = uses.nextTaskStart}),
      platform_(uses.platform), log_(uses.log), controlFile_(uses.folder.file(DataFolder::kControl))
{
}

void MonitorParts::load()
{
    // A simulation reads a live folder whose station may be listening already.
    if (writesKeptInMemory())
        return;
    // A problem is logged even though the settings then come back switched off.
    QString problem;
    const MonitorSettings settings = MonitorSettings::read(controlFile_, &problem);
    if (!problem.isEmpty())
        log_.append(log_.stamped(problem));
    if (!settings.enabled)
        return;
    // The endpoint is kept only once it listens; a failed one is destroyed here, leaving endpoint_
    // null and tick doing nothing.
    auto endpoint = std::make_unique<MetricsEndpoint>();
    const QString failure =
        endpoint->start({.address = settings.address, .port = settings.port, .tokenDigest = settings.tokenDigest});
    if (!failure.isEmpty()) {
        log_.append(log_.stamped(QStringLiteral("监控接口无法在%1:%2上监听（%3），健康数据不提供")
                                     .arg(settings.address.toString())
                                     .arg(settings.port)
                                     .arg(failure)));
        return;
    }
    endpoint_ = std::move(endpoint);
    // Publishing at once gives the first scrape data before the next second.
    tick();
}

void MonitorParts::tick()
{
    if (endpoint_)
        endpoint_->publish(prometheusText(health.metrics()));
}

} // namespace tov
