#pragma once

#include "platform/scripted_dialogs.h"
#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "schedule/media_task_store.h"
#include "station/message_log.h"
#include "store/ini_file.h"
#include "tests/store/code_page.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tov::test {

// A section with all ten keys, every day and switched on.
inline QString taskSection(const QString& section, const QString& name, const QString& time,
                           const QString& index)
{
    return QStringLiteral("[%1]\nName=%2\nTime=%3\nDuration=23:00:00\nType=60\nDevice=每天\nRecurrence=循环\n"
                          "Remind=开\nIndex=%4\nIsSongs=0\nSongsCtrlStop=1\n")
        .arg(section, name, time, index);
}

// A data folder on a Monday, with the table written as the old program wrote it (code page
// 936, CR LF) and a store over it. Working hours are off unless a test sets them.
class MediaTaskFolder : public ::testing::Test {
protected:
    static inline const QDate kMonday{2026, 12, 14};

    // The data folder sits inside root, so a test can see whether anything beside it was touched.
    MediaTaskFolder() { QDir().mkpath(folder.path()); }

    QString path(const QString& name) const { return folder.filePath(name); }

    // The file from its text, lines joined by CR LF.
    void put(const QString& name, const QString& text) const
    {
        QByteArray bytes = stored(text.toUtf8().constData());
        bytes.replace("\r\n", "\n").replace("\n", "\r\n");
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void putTable(const QString& text) const { put(MediaTaskStore::kFileName, text); }

    IniFile table() const
    {
        IniFile file;
        file.setPath(path(MediaTaskStore::kFileName));
        return file;
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList sections() const
    {
        QStringList names;
        table().sectionNames(names);
        return names;
    }
    QString key(const QString& section, const QString& key) const { return table().readWhole(section, key); }

    MediaTaskStore& store()
    {
        if (!store_)
            store_ = std::make_unique<MediaTaskStore>(
                DataFolder(folder.path()),
                [this](const QTime& t) { return !workStart || (*workStart <= t && t <= *workEnd); }, clock,
                dialogs, log);
        return *store_;
    }

    QStringList names(const QList<MediaTask>& tasks) const
    {
        QStringList out;
        for (const MediaTask& task : tasks)
            out.append(task.name);
        return out;
    }

    QTemporaryDir root;
    QDir folder{root.filePath(QStringLiteral("data"))};
    platform::SimClock clock{QDateTime(kMonday, QTime(8, 0))};
    platform::Trace trace{clock};
    platform::ScriptedDialogs dialogs;
    MessageLog log{path(QStringLiteral("【PLAYLOG】.txt")), clock, trace};
    std::optional<QTime> workStart;
    std::optional<QTime> workEnd;

private:
    std::unique_ptr<MediaTaskStore> store_;
};

} // namespace tov::test
