#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpSocket>

#include <optional>

#include <utility>

namespace tov::testing {

struct Scrape {
    int status = 0;
    QByteArray headers;
    QByteArray body;
};

// One HTTP request (a GET unless told) on loopback, on the calling thread and blocking it: the endpoint must answer
// while its station's thread waits here.
inline Scrape scrape(quint16 port, const QByteArray& path = "/metrics",
                     const QList<std::pair<QByteArray, QByteArray>>& headers = {}, const QByteArray& method = "GET")
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(3000))
        return {};
    QByteArray request = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [key, value] : headers)
        request += key + ": " + value + "\r\n";
    socket.write(request + "\r\n");
    QByteArray answer;
    const auto parsed = [&answer](bool closed) -> std::optional<Scrape> {
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            return std::nullopt;
        const QByteArray head = answer.left(end);
        const qsizetype at = head.toLower().indexOf("content-length:");
        if (at < 0) // the body runs to the end of the connection
            return closed ? std::optional<Scrape>({head.mid(9, 3).toInt(), head, answer.mid(end + 4)}) : std::nullopt;
        const qsizetype length = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
        if (answer.size() - end - 4 < length)
            return std::nullopt;
        return Scrape{head.mid(9, 3).toInt(), head, answer.mid(end + 4, length)};
    };
    while (socket.waitForReadyRead(3000)) {
        answer += socket.readAll();
        if (const std::optional<Scrape> done = parsed(false))
            return *done;
    }
    answer += socket.readAll();
    return parsed(true).value_or(Scrape{});
}

} // namespace tov::testing
