#pragma once

#include "store/record_codec.h"
#include "store/stored_value.h"

#include <QString>

namespace tov {

// One subtitle of 【SCROLL】.ini.
struct SubtitleRecord {
    QString content;
    StoredTime start;   // "HH:mm:ss"; timed mode starts in this minute
    StoredTime end;     // "HH:mm:ss"; timed mode stops in this minute
    QString firstDate;  // "yyyy-MM-dd"
    QString lastDate;
    QString weekdays;   // weekday characters, 一 … 日
    StoredSwitch enabled;

    bool operator==(const SubtitleRecord&) const = default;
};

// The keys in the order a save writes them.
inline const KeyTable<SubtitleRecord, 7> kSubtitleKeys = {{
    // Whole: an over-long text must still be seen as over-long, not silently cut.
    storedAs<&SubtitleRecord::content>(QLatin1String("content"), ValueRead::Whole),
    storedAs<&SubtitleRecord::start>(QLatin1String("startTime")),
    storedAs<&SubtitleRecord::end>(QLatin1String("endTime")),
    storedAs<&SubtitleRecord::firstDate>(QLatin1String("startDate")),
    storedAs<&SubtitleRecord::lastDate>(QLatin1String("endDate")),
    storedAs<&SubtitleRecord::weekdays>(QLatin1String("week")),
    storedAs<&SubtitleRecord::enabled>(QLatin1String("swicth")),
}};

inline const QString kFullWeek = QStringLiteral("一二三四五六日");
inline const QString kSwitchOn = QStringLiteral("开");
inline const QString kSwitchOff = QStringLiteral("关");

} // namespace tov
