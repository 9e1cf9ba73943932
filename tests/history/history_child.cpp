// Records a row every few milliseconds on the wall clock until the kill test kills it.
#include "history/history_store.h"
#include "platform/real_clock.h"
#include "platform/trace.h"
#include "station/message_log.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exactly one argument, the folder, is accepted; anything else exits with status 2.
    if (argc != 2) {
        std::fputs("usage: history_child FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    tov::platform::RealClock clock;
    tov::platform::Trace trace(clock);
    tov::MessageLog log(folder + QStringLiteral("/log.txt"), clock, trace);
    tov::HistoryStore store({clock, log, folder});
    // A row is added every 2 ms using the wall-clock time, with a counter as its name and a
    // 200-character item, so rows keep arriving until the process is killed.
    store.load(0);
    qint64 next = 0;
    QTimer every;
    QObject::connect(&every, &QTimer::timeout, [&] {
        const QDateTime now = clock.now();
        store.add({.start = now, .end = now, .kind = tov::play_kind::kSubtitle, .name = QString::number(next++),
                   .item = QString(200, u'字'), .outcome = tov::play_outcome::kPlayed});
    });
    every.start(2);
    // stdout is flushed right away, so a process reading the pipe sees the line even though piped
    // output is buffered.
    std::puts("recording");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
