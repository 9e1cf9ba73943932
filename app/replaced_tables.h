#pragma once

#include <QStringList>

namespace tov {

class AdvertisingParts;
class ScheduleParts;
class SpeechParts;
class SubtitleParts;

// Tables a sync tool replaced under the running station are read again as each table's own
// reload reads it: the task table rebuilds today's list, the speech tasks their waiting list,
// the subtitles start over; whatever plays goes on.
struct ReplacedTables {
    ScheduleParts& schedule;
    SpeechParts& speech;
    SubtitleParts& subtitles;
    AdvertisingParts& advertising;

    void reload(const QStringList& names) const;
};

} // namespace tov
