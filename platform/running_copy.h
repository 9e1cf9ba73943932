#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace tov::platform {

// Which copy of the station came first for one name: the first holds <base>.lock and
// hears later copies on the local socket <base>.socket.
class RunningCopy {
public:
    explicit RunningCopy(QString base);
    ~RunningCopy();
    // The server's handlers point back at this object, so it stays where it was made.
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // True when another copy holds the lock; otherwise this copy takes it and listens.
    bool anotherCopyRunning();
    // Ask the copy holding the lock to come to the front.
    void activateRunningCopy() const;
    void listenForActivation(std::function<void()> onActivate);

private:
    QString socketName() const;
    void listenForLaterCopies();
    void acceptLaterCopies();
    void readRequests(QLocalSocket* socket);

    QString base_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onActivate_;
};

} // namespace tov::platform
