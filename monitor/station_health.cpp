/*
 * Gathers the station's health as Prometheus metric families from three kinds of state. The
 * callbacks in Uses are asked afresh on every metrics() call. countEnded raises per-kind counters.
 * onEvent keeps the last network time result from the trace's rare records. metrics() builds the
 * families in the same order on every call. A family whose value is unknown, such as no running
 * item, no next task or no network time result yet, stays in the list with no samples.
 */
#include "monitor/station_health.h"

#include "platform/clock.h"
#include "platform/trace.h"
#include "station/program_info.h"

#include <QStorageInfo>

namespace tov {

namespace {

const QString kGauge = QStringLiteral("gauge");
const QString kCounter = QStringLiteral("counter");

// Gives the reason label for tovplayer_working. The empty string after the switch is reached only
// for a value outside the enum.
QString reasonOf(StationHealth::WorkState state)
{
    switch (state) {
    case StationHealth::WorkState::Starting:
        return QStringLiteral("starting");
    case StationHealth::WorkState::Working:
        return QStringLiteral("working_hours");
    case StationHealth::WorkState::StopDay:
        return QStringLiteral("stop_day");
    case StationHealth::WorkState::OutsideHours:
        return QStringLiteral("outside_hours");
    }
    return {};
}

double unixSeconds(const QDateTime& t) { return static_cast<double>(t.toSecsSinceEpoch()); }

} // namespace

StationHealth::StationHealth(const Uses& uses, QObject* parent) : QObject(parent), uses_(uses)
{
    // The trace's rare records are the only source of the network time result. The record's own
    // timestamp is dropped because onEvent stamps the result with the clock instead.
    connect(&uses.trace, &platform::Trace::recordedRare, this,
            [this](const QDateTime&, const QString& kind, const QJsonObject& fields) { onEvent(kind, fields); });
}

void StationHealth::countEnded(const QString& kind, bool failed)
{
    // Chooses the failed or the played map and increments the kind's count. QMap's operator[]
    // starts an unseen kind at zero, so its first end counts 1.
    ++(failed ? failed_ : played_)[kind];
}

// The network time's outcomes; its "requesting" is no result.
void StationHealth::onEvent(const QString& kind, const QJsonObject& fields)
{
    if (kind != QLatin1String("net_time"))
        return;
    // Any state other than requesting replaces the stored result, stamped with the clock's now. A
    // record without a state field reads as the empty string and is stored as a result too.
    const QString state = fields.value(QLatin1String("state")).toString();
    if (state != QLatin1String("requesting"))
        netTime_ = NetTimeResult{state, uses_.clock.now()};
}

MetricFamily StationHealth::itemCounts(const QString& name, const QString& help,
                                       const QMap<QString, qint64>& counts) const
{
    // Builds one sample per kind, in the map's key order, each labelled kind. An empty map gives a
    // counter family with no samples.
    MetricFamily family{.name = name, .help = help, .type = kCounter, .samples = {}};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        family.samples.append({.labels = {{QStringLiteral("kind"), it.key()}}, .value = double(it.value())});
    return family;
}

QList<MetricFamily> StationHealth::metrics() const
{
    const QString version =
        QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
    // workState is asked once, so the reason label and the 0/1 value come from the same answer.
    const WorkState state = uses_.workState();
    QList<MetricFamily> families{
        {.name = QStringLiteral("tovplayer_up"),
         .help = QStringLiteral("1 while the station runs."),
         .type = kGauge,
         .samples = {{.labels = {}, .value = 1}}},
        {.name = QStringLiteral("tovplayer_build_info"),
         .help = QStringLiteral("The station's version."),
         .type = kGauge,
         .samples = {{.labels = {{QStringLiteral("version"), version}}, .value = 1}}},
        {.name = QStringLiteral("tovplayer_working"),
         .help = QStringLiteral("1 inside the working hours, 0 when stopped; reason says why."),
         .type = kGauge,
         .samples = {{.labels = {{QStringLiteral("reason"), reasonOf(state)}},
                      .value = state == WorkState::Working ? 1.0 : 0.0}}},
    };

    MetricFamily running{.name = QStringLiteral("tovplayer_running_item"),
                         .help = QStringLiteral("The item the playback window plays now: its kind and task."),
                         .type = kGauge,
                         .samples = {}};
    // The family gets a sample only while something plays. Otherwise it is listed with no samples.
    if (const std::optional<RunningItem> item = uses_.runningItem())
        running.samples.append(
            {.labels = {{QStringLiteral("kind"), item->kind}, {QStringLiteral("task"), item->task}}, .value = 1});
    families.append(running);

    families.append(itemCounts(QStringLiteral("tovplayer_items_played_total"),
                               QStringLiteral("Items that ran, to their end or cut, per kind."), played_));
    families.append(itemCounts(QStringLiteral("tovplayer_items_failed_total"),
                               QStringLiteral("Items that failed to play (a missing or broken file), per kind."),
                               failed_));

    MetricFamily next{.name = QStringLiteral("tovplayer_next_task_start_seconds"),
                      .help = QStringLiteral("Unix time the next timed media task of the day starts."),
                      .type = kGauge,
                      .samples = {}};
    if (const std::optional<QDateTime> start = uses_.nextTaskStart())
        next.samples.append({.labels = {}, .value = unixSeconds(*start)});
    families.append(next);

    // Free space is read from the disk on every call, through QStorageInfo on uses_.folder.
    families.append({.name = QStringLiteral("tovplayer_data_folder_free_bytes"),
                     .help = QStringLiteral("Bytes free for the station on the data folder's disk."),
                     .type = kGauge,
                     .samples = {{.labels = {}, .value = double(QStorageInfo(uses_.folder).bytesAvailable())}}});

    MetricFamily netSuccess{.name = QStringLiteral("tovplayer_net_time_success"),
                            .help = QStringLiteral("The last network time correction: 1 set or left to the system, "
                                                   "0 failed or refused; result names it."),
                            .type = kGauge,
                            .samples = {}};
    MetricFamily netAt{.name = QStringLiteral("tovplayer_net_time_result_seconds"),
                       .help = QStringLiteral("Unix time of the last network time result."),
                       .type = kGauge,
                       .samples = {}};
    // Both network time families carry a sample only after onEvent has stored a first result, and
    // both come from the same stored result.
    if (netTime_) {
        // Only set and synchronised count as success. Any other stored state gives 0, with its
        // name in the result label.
        const bool success = netTime_->state == QLatin1String("set") || netTime_->state == QLatin1String("synchronised");
        netSuccess.samples.append(
            {.labels = {{QStringLiteral("result"), netTime_->state}}, .value = success ? 1.0 : 0.0});
        netAt.samples.append({.labels = {}, .value = unixSeconds(netTime_->at)});
    }
    families.append(netSuccess);
    families.append(netAt);
    return families;
}

} // namespace tov
