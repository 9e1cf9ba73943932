#pragma once

#include "speech/speech_task_store.h"
#include "tests/qt_printers.h"
#include "tests/store/old_program_folder.h"

#include <gtest/gtest.h>

namespace tov::test {

// A speech task section with every key, on every day of 2026 and switched on.
inline QString ttsSection(int number, const QString& name, const QString& start, const QString& end = {},
                          const QString& interval = QStringLiteral("0"))
{
    return QStringLiteral("[TTS%1]\nTTS_Name=%2\nTTS_TimeStart=%3\nTTS_TimeEnd=%4\nTTS_DateStart=2026-01-01\n"
                          "TTS_DateEnd=2026-12-31\nTTS_Week=一二三四五六日\nTTS_Interval=%5\nTTS_Frequency=1\n"
                          "TTS_BGVolume=10\nTTS_Tone=0\nTTS_Speaker=VW Hui\nTTS_Rate=0\nTTS_txtVolume=100\n"
                          "TTS_BG_Music=\nTTS_Index=%1\nTTS_Delay=0\nTTS_Switch=开\n")
        .arg(QString::number(number), name, start, end.isEmpty() ? start : end, interval);
}

// The speech table in a data folder as the old program wrote it, with a store over it.
class SpeechTaskFolder : public OldProgramFolder {
protected:
    SpeechTaskFolder() : OldProgramFolder(SpeechTaskStore::kFileName) {}

    QStringList names() const
    {
        QStringList out;
        for (const SpeechTask& task : store.tasks())
            out.append(task.name);
        return out;
    }

    SpeechTaskStore store{DataFolder(folder.path()), log};
};

} // namespace tov::test
