#pragma once

#include "tests/sim_station.h"

#include <QFile>

namespace tov::testing {

// A simulated station with timed tasks written as an operator would write them by hand:
// rows in 【SONG】.ini, each task's own file listing media files that exist in the folder.
struct StationDay : SimStation {
    struct Task {
        QString name;
        QString start;
        QString end;
        QStringList media; // file names in the data folder
        QString mode = QStringLiteral("循环");
        QString volume = QStringLiteral("60");
        QString device = QStringLiteral("每天");
        QString isSongs = QStringLiteral("0");
        QString songs = QStringLiteral("1");
    };

    // Monday 14 December 2026, unless the test says otherwise.
    explicit StationDay(const QDateTime& start = QDateTime(QDate(2026, 12, 14), QTime(8, 0)))
        : SimStation(start)
    {
    }

    void addTask(const Task& t)
    {
        const QString section = QStringLiteral("FileInfo%1").arg(++tasks_);
        const QList<QPair<QString, QString>> keys{
            {"Name", t.name},       {"Time", t.start},       {"Duration", t.end},
            {"Type", t.volume},     {"Device", t.device},    {"Recurrence", t.mode},
            {"Remind", "开"},       {"Index", QString::number(tasks_)},
            {"IsSongs", t.isSongs}, {"SongsCtrlStop", t.songs}};
        for (const auto& [key, value] : keys)
            writeIni(QStringLiteral("【SONG】.ini"), section, key, value);
        const QString own = t.name.trimmed() + QStringLiteral(".ini"); // the station's naming rule
        writeIni(own, QStringLiteral("多媒体文件数量"), QStringLiteral("数量"), QString::number(t.media.size()));
        for (int i = 0; i < t.media.size(); ++i)
            writeIni(own, QStringLiteral("歌曲"), QString::number(i) + QStringLiteral("歌曲名称"), mediaFile(t.media[i]));
    }

    // A media file of the folder that plays for the given seconds.
    QString media(const QString& name, double seconds)
    {
        const QString path = mediaFile(name);
        durations.insert(path, seconds);
        return path;
    }

    // A media file of the folder; it plays 3 s unless the test says otherwise.
    QString mediaFile(const QString& name)
    {
        const QString path = file(name);
        if (!QFile::exists(path)) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
        }
        if (!durations.contains(path))
            durations.insert(path, 3);
        return path;
    }

    // Starts the station so that its main part loads at the given time of the first day.
    Station& loadAt(const QTime& t)
    {
        clock.runUntil(QDateTime(clock.now().date(), t).addMSecs(-5000));
        return start();
    }

    void runTo(const QTime& t) { clock.runUntil(QDateTime(clock.now().date(), t)); }
    void runToNext(const QTime& t) { clock.runUntil(QDateTime(clock.now().date().addDays(1), t)); }

    // Every "play" of the main player as "hh:mm:ss file".
    QStringList plays() const
    {
        QStringList out;
        for (const Event& e : eventsOf(QStringLiteral("play")))
            out << e.t.toString(QStringLiteral("HH:mm:ss ")) + QFileInfo(e.fields.value("url").toString()).fileName();
        return out;
    }

    // The seconds at which the running task's start text changed, as "hh:mm:ss text".
    QStringList startsUntil(const QTime& until)
    {
        QStringList out;
        QString last = station->running().startText;
        while (clock.now().time() < until) {
            clock.advanceBy(1000);
            const QString now = station->running().startText;
            if (now != last)
                out << clock.now().toString(QStringLiteral("HH:mm:ss ")) + (now.isEmpty() ? QStringLiteral("-") : now);
            last = now;
        }
        return out;
    }

private:
    int tasks_ = 0;
};

} // namespace tov::testing
