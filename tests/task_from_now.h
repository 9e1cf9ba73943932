/*
 * Writes one timed task into a real program's data folder: a FileInfo1 row in 【SONG】.ini whose
 * start and end are wall-clock times offset from now, and the task's own 任务.ini naming one song.
 */
#pragma once

#include "store/ini_file.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTime>

namespace tov::test {

// The task "任务" of a real program's folder: every day in a loop at volume 50, from `from` to
// `to` seconds after now, playing song.
inline void writeTaskFromNow(const QString& data, int from, int to, const QString& song)
{
    // The wall clock is used, not a simulated one, because the launched program reads the real
    // time; addSecs wraps at midnight, so at 23:59:50 a `from` of 20 gives 00:00:10.
    const QTime now = QTime::currentTime();
    const QList<QPair<QString, QString>> row{{"Name", "任务"},
                                             {"Time", now.addSecs(from).toString("HH:mm:ss")},
                                             {"Duration", now.addSecs(to).toString("HH:mm:ss")},
                                             {"Type", "50"},
                                             {"Device", "每天"},
                                             {"Recurrence", "循环"},
                                             {"Remind", "开"},
                                             {"Index", "1"},
                                             {"IsSongs", "0"},
                                             {"SongsCtrlStop", "1"}};
    IniFile table;
    table.setPath(data + QStringLiteral("/【SONG】.ini"));
    // Every key of the row goes into the one section FileInfo1, each written on its own.
    for (const auto& [key, value] : row)
        table.writeString(QStringLiteral("FileInfo1"), key, value);
    IniFile own;
    own.setPath(data + QStringLiteral("/任务.ini"));
    // The count of 1 matches the single entry 0歌曲名称 written next.
    own.writeString(QStringLiteral("多媒体文件数量"), QStringLiteral("数量"), QStringLiteral("1"));
    own.writeString(QStringLiteral("歌曲"), QStringLiteral("0歌曲名称"), song);
}

} // namespace tov::test
