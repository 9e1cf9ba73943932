#include "platform/running_copy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/socket.h>
#include <unistd.h>

namespace tov::platform {
namespace {

constexpr int kHandshakeMs = 1000;
const QByteArray kActivateRequest = QByteArrayLiteral("activate");
// The first copy has come forward: the later copy's message may now open above it.
const QByteArray kActivatedReply = QByteArrayLiteral("activated");

// Whether the process at the other end of a local socket runs as this user. An abstract
// socket has no file whose permissions could keep anyone out.
bool sameUser(const QLocalSocket& socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::getuid();
}

} // namespace

RunningCopy::RunningCopy() = default;

RunningCopy::~RunningCopy() = default;

// One name per data folder, however the folder is reached (a link, a relative path).
QString RunningCopy::socketNameOf(const QString& dataFolder)
{
    const QFileInfo folder(dataFolder);
    const QString canonical = folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath() : folder.canonicalFilePath();
    return QStringLiteral("tovplayer-")
        + QString::fromLatin1(QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QString RunningCopy::lockFileOf(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral(".tovplayer.lock"));
}

bool RunningCopy::anotherCopyRunning(const QString& dataFolder)
{
    if (lock_)
        return false;
    socketName_ = socketNameOf(dataFolder);
    auto lock = std::make_unique<QLockFile>(lockFileOf(dataFolder));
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
    const QString name = socketName_;
    server_ = std::make_unique<QLocalServer>();
    // Abstract: no socket file to share a folder with, none left behind by a crash.
    server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { acceptLaterCopies(); });
    if (!server_->listen(name))
        qWarning("Cannot listen for later copies on %ls: %ls", qUtf16Printable(name),
                 qUtf16Printable(server_->errorString()));
}

void RunningCopy::acceptLaterCopies()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!sameUser(*socket)) {
            qWarning("A process of another user knocked on the station's socket; it was turned away");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { readRequests(socket); });
    }
}

void RunningCopy::readRequests(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        if (socket->readLine().trimmed() != kActivateRequest)
            continue;
        if (onActivate_)
            onActivate_();
        socket->write(kActivatedReply + '\n');
        socket->flush();
    }
}

void RunningCopy::activateRunningCopy() const
{
    if (socketName_.isEmpty())
        return;
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(socketName_);
    if (!socket.waitForConnected(kHandshakeMs))
        return;
    socket.write(kActivateRequest + '\n');
    socket.waitForBytesWritten(kHandshakeMs);
    // Waits for the first copy to come forward, so that this copy's message opens above it.
    while (!socket.canReadLine() && socket.waitForReadyRead(kHandshakeMs)) {
    }
    socket.disconnectFromServer();
}

void RunningCopy::listenForActivation(std::function<void()> onActivate)
{
    onActivate_ = std::move(onActivate);
}

} // namespace tov::platform
