#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace tov::platform {

// Asks time servers for the time with the Daytime protocol: a connection to the server, on
// which the server writes one line and closes; nothing is sent.
class DaytimeClient : public QObject {
    Q_OBJECT
public:
    struct Server {
        QString host;
        quint16 port = 13;
        bool operator==(const Server&) const = default;
    };

    // Connects to every server at once. Each connection hands over what it received once:
    // when a line has ended after some text, or when the server closed the connection.
    virtual void ask(const QList<Server>& servers) = 0;
    // Closes every connection; nothing more is answered until the next ask.
    virtual void cancel() = 0;

signals:
    void answered(const QString& server, const QByteArray& text);
};

} // namespace tov::platform
