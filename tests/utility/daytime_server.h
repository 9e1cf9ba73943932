#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <ostream>

// Readable failure messages for times.
inline void PrintTo(const QDateTime& t, std::ostream* os) { *os << t.toString(Qt::ISODateWithMs).toStdString(); }

namespace tov::testing {

// A daytime server on 127.0.0.1 for one test: it writes its answer to whoever connects, in
// pieces with real pauses between them, then closes (unless told to hold the line).
class DaytimeServer : public QObject {
public:
    struct Piece {
        QByteArray bytes;
        int afterMs = 0; // real time after the previous piece
    };

    explicit DaytimeServer(QList<Piece> answer = {}, bool closeAfter = true)
        : answer_(std::move(answer)), closeAfter_(closeAfter)
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                if (!held_)
                    send(socket, 0);
                else
                    waiting_.append(socket);
            }
        });
    }

    // Each connection gets this answer, made when it connects (a server that tells the time).
    std::function<QByteArray()> live;

    // Answers only when released: an answer that comes late.
    void hold() { held_ = true; }
    void release()
    {
        held_ = false;
        for (QTcpSocket* socket : std::exchange(waiting_, {}))
            send(socket, 0);
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    int connections() const { return connections_; }

private:
    void send(QTcpSocket* socket, qsizetype piece)
    {
        if (live && piece == 0) {
            socket->write(live());
            socket->disconnectFromHost();
            return;
        }
        if (piece == answer_.size()) {
            if (closeAfter_)
                socket->disconnectFromHost();
            return;
        }
        QTimer::singleShot(answer_[piece].afterMs, socket, [this, socket, piece] {
            socket->write(answer_[piece].bytes);
            socket->flush();
            send(socket, piece + 1);
        });
    }

    QTcpServer server_;
    QList<Piece> answer_;
    bool closeAfter_;
    bool held_ = false;
    QList<QTcpSocket*> waiting_;
    int connections_ = 0;
};

// An answer in the NIST layout for that moment.
inline QByteArray nistLine(const QDateTime& moment, int health = 0)
{
    const QDateTime utc = moment.toUTC();
    return QStringLiteral("\n%1 %2 00 0 %3  50.0 UTC(NIST) *\n")
        .arg(utc.date().toJulianDay() - 2400001)
        .arg(utc.toString(QStringLiteral("yy-MM-dd HH:mm:ss")))
        .arg(health)
        .toLatin1();
}

// Lets real sockets work while the simulated clock stands still.
inline bool waitUntil(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Real time passes for the sockets, none on the simulated clock.
inline void settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace tov::testing
