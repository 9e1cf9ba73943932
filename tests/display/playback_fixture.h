/*
 * Builds a play queue over a simulated player and clock, with the playback logic watching both, in
 * a temporary data folder whose media lengths the test sets. Play entries from the trace are
 * collected with their time since the start, so tests can compare the exact order and timing of
 * what started.
 */
#pragma once

#include "display/playback_logic.h"
#include "platform/sim_clock.h"
#include "platform/sim_player.h"
#include "platform/trace.h"
#include "station/message_log.h"
#include "station/play_queue.h"
#include "station/running_task.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov::testing {

// The main player, the play queue and the playback window's reactions, over a data folder
// whose media files play for the lengths a test gives them.
class PlaybackFixture : public ::testing::Test {
protected:
    struct Item {
        const char* name;
        double seconds; // 0: a file the player cannot open
    };
    struct Play {
        qint64 atMs;
        QString url;
        bool operator==(const Play&) const = default;
    };

    PlaybackFixture()
    {
        // Only trace entries of kind play are kept, as milliseconds after the fixed start together
        // with the played URL.
        QObject::connect(&trace, &platform::Trace::recorded,
                         [this](const QDateTime& t, const QString& kind, const QJsonObject& fields) {
                             if (kind == QLatin1String("play"))
                                 plays.append({start.msecsTo(t), fields.value("url").toString()});
                         });
    }

    QString media(const QString& name, double seconds)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The player looks lengths up by path; QHash::value gives 0 for an unknown path, the same
        // as a file it cannot open.
        lengths[path] = seconds;
        return path;
    }
    QStringList fill(std::initializer_list<Item> items)
    {
        QStringList paths;
        for (const Item& item : items)
            paths << (QByteArray(item.name).startsWith("mms")
                          ? QString::fromUtf8(item.name)
                          : media(QString::fromUtf8(item.name), item.seconds));
        queue.addItems(paths);
        return paths;
    }
    void playFrom(int index)
    {
        queue.select(index);
        queue.playSelected();
    }
    void runSeconds(int seconds)
    {
        for (int s = 0; s < seconds; ++s)
            clock.advanceBy(1000);
    }
    int state() const { return player.playState(); }

    // Declared first because the log and the logic take paths inside it.
    QTemporaryDir dir;
    QHash<QString, double> lengths;
    const QDateTime start{QDate(2026, 12, 14), QTime(9, 0, 0)};
    platform::SimClock clock{start};
    platform::Trace trace{clock};
    QList<Play> plays;
    MessageLog log{dir.filePath(QStringLiteral("【PLAYLOG】.txt")), clock, trace};
    // The lambda reads lengths at play time, so a test can change a length after filling the
    // queue.
    platform::SimPlayer player{clock, [this](const QString& path) { return lengths.value(path); },
                               QStringLiteral("wmpPlay"), nullptr};
    RunningTask task;
    PlayQueue queue{{player, QStringLiteral("wmpPlay"), clock, trace, log, task}};
    // The fixed name returned here begins each error line the logic writes to the log.
    PlaybackLogic logic{player, queue, clock, log, DataFolder(dir.path()), [] { return QStringLiteral("早间"); }};
};

} // namespace tov::testing
