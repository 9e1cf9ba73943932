#pragma once

#include "schedule/day_rule.h"
#include "store/record_codec.h"
#include "store/stored_value.h"

#include <QString>

namespace tov {

// One row of the media task table.
struct MediaTask {
    QString name;
    StoredTime start;
    StoredTime end;             // a time of day, not a length
    StoredNumber volume;        // the task's own volume, 0 to 100
    DayRule days;
    QString playMode;           // "顺序", "循环" or "随机", as the play queue names its modes
    StoredSwitch enabled;
    StoredNumber number;        // the number of the task's section
    StoredFlag endsAfterItems;  // the task ends after itemLimit items
    StoredNumber itemLimit;

    bool operator==(const MediaTask&) const = default;
};

// The keys of a task's section, in the order they are written.
inline const KeyTable<MediaTask, 10> kMediaTaskKeys = {{
    // Whole: a name cut at 99 bytes would name another task's file.
    storedAs<&MediaTask::name>(QLatin1String("Name"), ValueRead::Whole),
    storedAs<&MediaTask::start>(QLatin1String("Time")),
    storedAs<&MediaTask::end>(QLatin1String("Duration")),
    storedAs<&MediaTask::volume>(QLatin1String("Type")),
    storedAs<&MediaTask::days>(QLatin1String("Device")),
    storedAs<&MediaTask::playMode>(QLatin1String("Recurrence")),
    storedAs<&MediaTask::enabled>(QLatin1String("Remind")),
    storedAs<&MediaTask::number>(QLatin1String("Index")),
    storedAs<&MediaTask::endsAfterItems>(QLatin1String("IsSongs")),
    storedAs<&MediaTask::itemLimit>(QLatin1String("SongsCtrlStop")),
}};

} // namespace tov
