#pragma once

#include <QObject>
#include <QStringList>

namespace tov {
namespace platform {
class Clock;
class Timer;
} // namespace platform

// Copies a list of data files from one folder tree into another, one file per turn of the
// event loop so that the window can show how far it got.
class CopyJob : public QObject {
    Q_OBJECT
public:
    struct Report {
        int copied = 0;
        int alreadyThere = 0;
        QStringList vanished; // gone between the search and the copy
        QStringList failures; // "relative path：reason"
    };

    explicit CopyJob(platform::Clock& clock, QObject* parent = nullptr);

    void start(const QString& fromRoot, const QStringList& files, const QString& toRoot);
    bool running() const { return running_; }

signals:
    // The share of the files handled so far, 0 to 100.
    void progressed(int percent);
    void finished(const CopyJob::Report& report);

private:
    void step();

    platform::Timer* step_;
    QString fromRoot_;
    QString toRoot_;
    QStringList files_;
    qsizetype next_ = 0;
    Report report_;
    bool running_ = false;
};

} // namespace tov
