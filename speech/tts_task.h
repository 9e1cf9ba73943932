#pragma once

#include <QLatin1String>
#include <QString>

#include <array>

namespace tov {

// One speech task of 【TTS】.ini: every value as stored, under the INI key of its name.
struct TtsTask {
    QString TTS_Name;
    QString TTS_TimeStart; // "HH:mm:ss"; the last digit of the seconds is the priority, 0 first
    QString TTS_TimeEnd;
    QString TTS_DateStart; // "yyyy-MM-dd"
    QString TTS_DateEnd;
    QString TTS_Week;      // weekday characters, 一 … 日
    QString TTS_Interval;  // minutes between occurrences, "0" for one
    QString TTS_Frequency; // times each occurrence is spoken in a row
    QString TTS_BGVolume;
    QString TTS_Tone;      // "1" prompt tone before speaking
    QString TTS_Speaker;   // the engine voice's description
    QString TTS_Rate;
    QString TTS_txtVolume;
    QString TTS_BG_Music;  // full path or ""
    QString TTS_Index;     // the number of the task's section
    QString TTS_Delay;     // minutes a due occurrence may wait for a running announcement
    QString TTS_Switch;    // "开" on, "关" off

    bool operator==(const TtsTask&) const = default;
};

struct TtsTaskKey {
    QLatin1String key;
    QString TtsTask::*field;
};

// The keys in the order a whole-table rewrite writes them.
inline const std::array<TtsTaskKey, 17> kTtsTaskKeys = {{
    {QLatin1String("TTS_Name"), &TtsTask::TTS_Name},
    {QLatin1String("TTS_TimeStart"), &TtsTask::TTS_TimeStart},
    {QLatin1String("TTS_TimeEnd"), &TtsTask::TTS_TimeEnd},
    {QLatin1String("TTS_DateStart"), &TtsTask::TTS_DateStart},
    {QLatin1String("TTS_DateEnd"), &TtsTask::TTS_DateEnd},
    {QLatin1String("TTS_Week"), &TtsTask::TTS_Week},
    {QLatin1String("TTS_Interval"), &TtsTask::TTS_Interval},
    {QLatin1String("TTS_Frequency"), &TtsTask::TTS_Frequency},
    {QLatin1String("TTS_BGVolume"), &TtsTask::TTS_BGVolume},
    {QLatin1String("TTS_Tone"), &TtsTask::TTS_Tone},
    {QLatin1String("TTS_Speaker"), &TtsTask::TTS_Speaker},
    {QLatin1String("TTS_Rate"), &TtsTask::TTS_Rate},
    {QLatin1String("TTS_txtVolume"), &TtsTask::TTS_txtVolume},
    {QLatin1String("TTS_BG_Music"), &TtsTask::TTS_BG_Music},
    {QLatin1String("TTS_Index"), &TtsTask::TTS_Index},
    {QLatin1String("TTS_Delay"), &TtsTask::TTS_Delay},
    {QLatin1String("TTS_Switch"), &TtsTask::TTS_Switch},
}};

// The keys in the order the editor's add and change write them.
inline const std::array<TtsTaskKey, 17> kTtsEditorKeys = {{
    {QLatin1String("TTS_Name"), &TtsTask::TTS_Name},
    {QLatin1String("TTS_TimeStart"), &TtsTask::TTS_TimeStart},
    {QLatin1String("TTS_TimeEnd"), &TtsTask::TTS_TimeEnd},
    {QLatin1String("TTS_DateStart"), &TtsTask::TTS_DateStart},
    {QLatin1String("TTS_DateEnd"), &TtsTask::TTS_DateEnd},
    {QLatin1String("TTS_Week"), &TtsTask::TTS_Week},
    {QLatin1String("TTS_Interval"), &TtsTask::TTS_Interval},
    {QLatin1String("TTS_Switch"), &TtsTask::TTS_Switch},
    {QLatin1String("TTS_BGVolume"), &TtsTask::TTS_BGVolume},
    {QLatin1String("TTS_Tone"), &TtsTask::TTS_Tone},
    {QLatin1String("TTS_Speaker"), &TtsTask::TTS_Speaker},
    {QLatin1String("TTS_Rate"), &TtsTask::TTS_Rate},
    {QLatin1String("TTS_txtVolume"), &TtsTask::TTS_txtVolume},
    {QLatin1String("TTS_BG_Music"), &TtsTask::TTS_BG_Music},
    {QLatin1String("TTS_Index"), &TtsTask::TTS_Index},
    {QLatin1String("TTS_Delay"), &TtsTask::TTS_Delay},
    {QLatin1String("TTS_Frequency"), &TtsTask::TTS_Frequency},
}};

} // namespace tov
