/*
 * Collects daytime answers from several servers at once, one read-only QTcpSocket per server.
 * ask() first cancels any earlier round. Each socket gathers its bytes in a "text" property until
 * a non-blank line ending in a newline arrives, the bytes reach kMaxAnswerBytes, or the connection
 * closes or fails. The socket is then dropped and answered() is emitted with the server label and
 * the text, unless the text is empty. sockets_ holds the live sockets, and received() ignores any
 * socket not in it, so cancel() drops every socket without an answer.
 */
#include "platform/socket_daytime_client.h"

#include <QTcpSocket>

#include <utility>

namespace tov::platform {
namespace {

// A daytime line is short; a server that sends more is not one.
constexpr qint64 kMaxAnswerBytes = 256;

// A reply of only whitespace, such as "\r\n", does not count, so waiting goes on until the close.
bool lineEnded(const QByteArray& text) { return text.trimmed().size() > 0 && text.endsWith('\n'); }

} // namespace

SocketDaytimeClient::~SocketDaytimeClient() { cancel(); }

void SocketDaytimeClient::ask(const QList<Server>& servers)
{
    cancel();
    for (const Server& server : servers)
        connectTo(server);
}

void SocketDaytimeClient::cancel()
{
    // Emptying the list first and disconnecting each socket means abort() cannot deliver a late
    // answer through received().
    const QList<QTcpSocket*> sockets = std::exchange(sockets_, {});
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void SocketDaytimeClient::connectTo(const Server& server)
{
    auto* socket = new QTcpSocket(this);
    // Two servers on one host differ by their ports.
    socket->setProperty("server", server.port == 13 ? server.host : server.host + QLatin1Char(':') + QString::number(server.port));
    // Qt keeps at most 256 unread bytes, so a single readAll() never collects more than that.
    socket->setReadBufferSize(kMaxAnswerBytes);
    sockets_.append(socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { received(socket, false); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { received(socket, true); });
    // A refused or unreachable server answers nothing.
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        // The disconnected connection already handles the close, so only the other errors end the
        // socket here.
        if (error != QAbstractSocket::RemoteHostClosedError)
            received(socket, true);
    });
    socket->connectToHost(server.host, server.port, QIODevice::ReadOnly);
}

void SocketDaytimeClient::received(QTcpSocket* socket, bool closed)
{
    // Signals from a socket already dropped or cancelled are ignored.
    if (!sockets_.contains(socket))
        return;
    // The property keeps the earlier parts of the answer between readyRead calls.
    QByteArray text = socket->property("text").toByteArray() + socket->readAll();
    socket->setProperty("text", text);
    if (!closed && !lineEnded(text) && text.size() < kMaxAnswerBytes)
        return;
    sockets_.removeOne(socket);
    socket->disconnect(this);
    socket->abort();
    // deleteLater() keeps the socket alive until the event loop runs, so its "server" property can
    // still be read below.
    socket->deleteLater();
    // A refused or silent server leaves no text and is not reported.
    if (!text.isEmpty())
        emit answered(socket->property("server").toString(), text);
}

} // namespace tov::platform
