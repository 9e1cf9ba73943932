#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tov::platform {

// Which copy of the station came first on one data folder: the first holds a lock file in
// the folder itself and hears later copies on a local socket named after the folder (in the
// abstract namespace, so copies with different runtime folders still meet). Only processes
// of the same user are heard.
class RunningCopy {
public:
    RunningCopy();
    ~RunningCopy();
    // The server's handlers point back at this object, so it stays where it was made.
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // The abstract socket name later copies knock on.
    static QString socketNameOf(const QString& dataFolder);
    // The lock file of a data folder.
    static QString lockFileOf(const QString& dataFolder);

    // True when another copy holds the folder's lock; otherwise this copy takes it and listens.
    bool anotherCopyRunning(const QString& dataFolder);
    // Ask the copy holding the lock to come to the front; returns once it has, or after a
    // short wait.
    void activateRunningCopy() const;
    void listenForActivation(std::function<void()> onActivate);

private:
    void listenForLaterCopies();
    void acceptLaterCopies();
    void readRequests(QLocalSocket* socket);

    QString socketName_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onActivate_;
};

} // namespace tov::platform
