#pragma once

#include "store/time_of_day.h"

#include <QLatin1String>
#include <QString>

#include <array>

namespace tov {

// One row of the media task table: every field as stored, under the INI key of its name
// (the volume under Type).
struct MediaTask {
    QString Name;
    QString Time;          // start, a time of day
    QString Duration;      // end, a time of day (not a length)
    QString volume;        // the task's own volume, 0 to 100
    QString Device;        // the day rule, see isDueOn
    QString Recurrence;    // play mode: "顺序", "循环" or "随机"
    QString Remind;        // "开" switched on, "关" off
    QString Index;         // the number of the task's section
    QString IsSongs;       // "1": the task ends after SongsCtrlStop items
    QString SongsCtrlStop;

    bool operator==(const MediaTask&) const = default;
};

// The keys of a task's section, in the order they are written.
struct MediaTaskKey {
    QLatin1String key;
    QString MediaTask::*field;
};
inline const std::array<MediaTaskKey, 10> kMediaTaskKeys = {{
    {QLatin1String("Name"), &MediaTask::Name},
    {QLatin1String("Time"), &MediaTask::Time},
    {QLatin1String("Duration"), &MediaTask::Duration},
    {QLatin1String("Type"), &MediaTask::volume},
    {QLatin1String("Device"), &MediaTask::Device},
    {QLatin1String("Recurrence"), &MediaTask::Recurrence},
    {QLatin1String("Remind"), &MediaTask::Remind},
    {QLatin1String("Index"), &MediaTask::Index},
    {QLatin1String("IsSongs"), &MediaTask::IsSongs},
    {QLatin1String("SongsCtrlStop"), &MediaTask::SongsCtrlStop},
}};

} // namespace tov
