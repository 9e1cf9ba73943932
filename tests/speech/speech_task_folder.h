#pragma once

#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "speech/speech_task_store.h"
#include "station/message_log.h"
#include "store/ini_file.h"
#include "tests/qt_printers.h"
#include "tests/store/code_page.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

// A data folder on Monday 2026-12-14 holding the speech table as the old program wrote it
// (code page 936, CR LF), with a store over it.
class SpeechTaskFolder : public ::testing::Test {
protected:
    static inline const QDate kMonday{2026, 12, 14};

    // The data folder sits inside root, so a test can see whether anything beside it was touched.
    SpeechTaskFolder() { QDir().mkpath(folder.path()); }

    QString path(const QString& name) const { return folder.filePath(name); }

    void put(const QString& name, const QString& text) const
    {
        QByteArray bytes = stored(text.toUtf8().constData());
        bytes.replace("\r\n", "\n").replace("\n", "\r\n");
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void putTable(const QString& text) const { put(SpeechTaskStore::kFileName, text); }

    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    IniFile table() const
    {
        IniFile file;
        file.setPath(path(SpeechTaskStore::kFileName));
        return file;
    }
    QStringList sections() const
    {
        QStringList names;
        table().sectionNames(names);
        return names;
    }
    QString key(const QString& section, const QString& key) const { return table().readWhole(section, key); }

    QStringList names() const
    {
        QStringList out;
        for (const SpeechTask& task : store.tasks())
            out.append(task.name);
        return out;
    }

    QTemporaryDir root;
    QDir folder{root.filePath(QStringLiteral("data"))};
    platform::SimClock clock{QDateTime(kMonday, QTime(8, 0))};
    platform::Trace trace{clock};
    MessageLog log{path(QStringLiteral("【PLAYLOG】.txt")), clock, trace};
    SpeechTaskStore store{DataFolder(folder.path()), log};
};

} // namespace tov::test
