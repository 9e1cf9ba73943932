#pragma once

#include "platform/scripted_dialogs.h"
#include "schedule/media_task_store.h"
#include "tests/store/old_program_folder.h"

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

// The media task table in a data folder as the old program wrote it, with a store over it.
// Working hours are off unless a test sets them.
class MediaTaskFolder : public OldProgramFolder {
protected:
    MediaTaskFolder() : OldProgramFolder(MediaTaskStore::kFileName) {}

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

    platform::ScriptedDialogs dialogs;
    std::optional<QTime> workStart;
    std::optional<QTime> workEnd;

private:
    std::unique_ptr<MediaTaskStore> store_;
};

} // namespace tov::test
