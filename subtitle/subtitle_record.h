#pragma once

#include <QLatin1String>
#include <QString>

#include <array>

namespace tov {

// One subtitle of 【SCROLL】.ini, every value as stored under the key of its name.
struct SubtitleRecord {
    QString content;
    QString startTime; // "HH:mm:ss"; timed mode starts in this minute
    QString endTime;   // "HH:mm:ss"; timed mode stops in this minute
    QString startDate; // "yyyy-MM-dd"
    QString endDate;
    QString week;      // weekday characters, 一 … 日
    QString swicth;    // "开" on, "关" off (the key is spelled so in the file)

    bool operator==(const SubtitleRecord&) const = default;
};

struct SubtitleKey {
    QLatin1String key;
    QString SubtitleRecord::*field;
};

// The keys in the order a save writes them.
inline const std::array<SubtitleKey, 7> kSubtitleKeys = {{
    {QLatin1String("content"), &SubtitleRecord::content},
    {QLatin1String("startTime"), &SubtitleRecord::startTime},
    {QLatin1String("endTime"), &SubtitleRecord::endTime},
    {QLatin1String("startDate"), &SubtitleRecord::startDate},
    {QLatin1String("endDate"), &SubtitleRecord::endDate},
    {QLatin1String("week"), &SubtitleRecord::week},
    {QLatin1String("swicth"), &SubtitleRecord::swicth},
}};

inline const QString kFullWeek = QStringLiteral("一二三四五六日");
inline const QString kSwitchOn = QStringLiteral("开");
inline const QString kSwitchOff = QStringLiteral("关");

} // namespace tov
