#include "platform/running_copy.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace tov::platform {
namespace {

constexpr int kHandshakeMs = 1000;
const QByteArray kActivateRequest = QByteArrayLiteral("activate");

} // namespace

RunningCopy::RunningCopy(QString base) : base_(std::move(base)) {}

RunningCopy::~RunningCopy() = default;

QString RunningCopy::socketName() const { return base_ + QStringLiteral(".socket"); }

bool RunningCopy::anotherCopyRunning()
{
    if (lock_)
        return false;
    auto lock = std::make_unique<QLockFile>(base_ + QStringLiteral(".lock"));
    // The first copy holds the lock for days: age alone must not free it where file locks
    // are unavailable; a dead holder still does.
    lock->setStaleLockTime(0);
    if (!lock->tryLock())
        return lock->error() == QLockFile::LockFailedError;
    lock_ = std::move(lock);
    listenForLaterCopies();
    return false;
}

void RunningCopy::listenForLaterCopies()
{
    const QString name = socketName();
    // A socket left by a crashed first copy would block listening; the lock proves it is dead.
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { acceptLaterCopies(); });
    if (!server_->listen(name))
        qWarning("Cannot listen for later copies on %ls: %ls", qUtf16Printable(name),
                 qUtf16Printable(server_->errorString()));
}

void RunningCopy::acceptLaterCopies()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { readRequests(socket); });
    }
}

void RunningCopy::readRequests(QLocalSocket* socket)
{
    while (socket->canReadLine())
        if (socket->readLine().trimmed() == kActivateRequest && onActivate_)
            onActivate_();
}

void RunningCopy::activateRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(kHandshakeMs))
        return;
    socket.write(kActivateRequest + '\n');
    socket.waitForBytesWritten(kHandshakeMs);
    socket.disconnectFromServer();
}

void RunningCopy::listenForActivation(std::function<void()> onActivate)
{
    onActivate_ = std::move(onActivate);
}

} // namespace tov::platform
