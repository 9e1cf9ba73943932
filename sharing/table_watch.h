#pragma once

#include "store/file_stamp.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tov {

class MessageLog;
namespace platform {
class Clock;
class Timer;
} // namespace platform

// Notices the tables and task files (every *.ini) of a folder that a sync tool replaces while
// the station runs. A sync tool writes a temporary file and renames it over the table, so
// its temporary names are never read, and a file counts only once it has stayed the same
// for a moment. The folder's change notice makes a look come soon; a look at a fixed
// interval catches what a notice missed. A file that is no readable table leaves the last
// good one in force, with one line in the message log, until the next version arrives.
class TableWatch : public QObject {
    Q_OBJECT
public:
    // A look at least this often, whatever the folder tells.
    static constexpr int kLookIntervalMs = 10000;
    // How long a file must stay the same before it is read.
    static constexpr int kStillMs = 2000;
    // A look for a file that becomes still comes this much later, so it finds it still.
    static constexpr int kLookMarginMs = 100;

    TableWatch(QString folder, platform::Clock& clock, MessageLog& log, QObject* parent = nullptr);

    // Takes the files as they are now as known and starts looking.
    void start();
    // Compares the folder with what is known; files that settled are told in one signal.
    void look();

    // Syncthing's temporary names while it fetches a file.
    static bool isSyncTemporary(const QString& name);

signals:
    // File names (not paths) of tables replaced or removed, each good to read.
    void replaced(const QStringList& names);

private:
    struct Pending {
        FileStamp stamp;
        qint64 sinceMs = 0;
    };

    QStringList tableNames() const;
    // The next look comes as the first pending file has stayed still long enough.
    void lookWhenStill(qint64 now);
    // Whether the settled file can stand; otherwise the last good one is kept over it.
    bool acceptSettled(const QString& name);

    QString folder_;
    platform::Clock& clock_;
    MessageLog& log_;
    platform::Timer* lookTimer_;
    platform::Timer* stillTimer_;
    QFileSystemWatcher notices_;
    QHash<QString, FileStamp> known_;
    QHash<QString, Pending> pending_;
    QHash<QString, QByteArray> lastGood_;
};

} // namespace tov
