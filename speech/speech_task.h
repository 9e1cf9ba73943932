#pragma once

#include "store/record_codec.h"
#include "store/stored_value.h"

#include <QString>

namespace tov {

// One speech task of 【TTS】.ini. Dates stay texts: the scheduler also reads "yyyy-M-d",
// the table and the editor only "yyyy-MM-dd".
struct SpeechTask {
    QString name;
    StoredTime start;           // the last digit of its seconds is the priority, 0 first
    StoredTime end;
    QString firstDate;          // "yyyy-MM-dd"
    QString lastDate;
    QString weekdays;           // weekday characters, 一 … 日
    StoredNumber interval;      // minutes between occurrences, 0 for one
    StoredNumber repeats;       // times each occurrence is spoken in a row
    StoredNumber musicVolume;
    StoredFlag tone;            // the prompt tone before speaking
    QString voice;              // the engine voice's description
    StoredNumber rate;
    StoredNumber speechVolume;
    QString music;              // the background music's full path or ""
    StoredNumber number;        // the number of the task's section
    StoredNumber maxDelay;      // minutes a due occurrence may wait for a running announcement
    StoredSwitch enabled;

    bool operator==(const SpeechTask&) const = default;
};

namespace speech_keys {
// Whole: a path or a name cut at the usual 99 bytes names another file.
inline const auto kName = storedAs<&SpeechTask::name>(QLatin1String("TTS_Name"), ValueRead::Whole);
inline const auto kStart = storedAs<&SpeechTask::start>(QLatin1String("TTS_TimeStart"));
inline const auto kEnd = storedAs<&SpeechTask::end>(QLatin1String("TTS_TimeEnd"));
inline const auto kFirstDate = storedAs<&SpeechTask::firstDate>(QLatin1String("TTS_DateStart"));
inline const auto kLastDate = storedAs<&SpeechTask::lastDate>(QLatin1String("TTS_DateEnd"));
inline const auto kWeekdays = storedAs<&SpeechTask::weekdays>(QLatin1String("TTS_Week"));
inline const auto kInterval = storedAs<&SpeechTask::interval>(QLatin1String("TTS_Interval"));
inline const auto kRepeats = storedAs<&SpeechTask::repeats>(QLatin1String("TTS_Frequency"));
inline const auto kMusicVolume = storedAs<&SpeechTask::musicVolume>(QLatin1String("TTS_BGVolume"));
inline const auto kTone = storedAs<&SpeechTask::tone>(QLatin1String("TTS_Tone"));
inline const auto kVoice = storedAs<&SpeechTask::voice>(QLatin1String("TTS_Speaker"));
inline const auto kRate = storedAs<&SpeechTask::rate>(QLatin1String("TTS_Rate"));
inline const auto kSpeechVolume = storedAs<&SpeechTask::speechVolume>(QLatin1String("TTS_txtVolume"));
inline const auto kMusic = storedAs<&SpeechTask::music>(QLatin1String("TTS_BG_Music"), ValueRead::Whole);
inline const auto kNumber = storedAs<&SpeechTask::number>(QLatin1String("TTS_Index"));
inline const auto kMaxDelay = storedAs<&SpeechTask::maxDelay>(QLatin1String("TTS_Delay"));
inline const auto kEnabled = storedAs<&SpeechTask::enabled>(QLatin1String("TTS_Switch"));
} // namespace speech_keys

// The keys in the order a whole-table rewrite writes them.
inline const KeyTable<SpeechTask, 17> kSpeechTaskKeys = {{
    speech_keys::kName, speech_keys::kStart, speech_keys::kEnd, speech_keys::kFirstDate, speech_keys::kLastDate,
    speech_keys::kWeekdays, speech_keys::kInterval, speech_keys::kRepeats, speech_keys::kMusicVolume,
    speech_keys::kTone, speech_keys::kVoice, speech_keys::kRate, speech_keys::kSpeechVolume, speech_keys::kMusic,
    speech_keys::kNumber, speech_keys::kMaxDelay, speech_keys::kEnabled,
}};

// The same keys in the order the editor's add and change write them.
inline const KeyTable<SpeechTask, 17> kSpeechEditorKeys = {{
    speech_keys::kName, speech_keys::kStart, speech_keys::kEnd, speech_keys::kFirstDate, speech_keys::kLastDate,
    speech_keys::kWeekdays, speech_keys::kInterval, speech_keys::kEnabled, speech_keys::kMusicVolume,
    speech_keys::kTone, speech_keys::kVoice, speech_keys::kRate, speech_keys::kSpeechVolume, speech_keys::kMusic,
    speech_keys::kNumber, speech_keys::kMaxDelay, speech_keys::kRepeats,
}};

} // namespace tov
