#pragma once

#include "platform/daytime_client.h"

class QTcpSocket;

namespace tov::platform {

// Daytime over TCP with Qt Network, one socket per server, all on the calling thread.
class SocketDaytimeClient final : public DaytimeClient {
    Q_OBJECT
public:
    using DaytimeClient::DaytimeClient;
    ~SocketDaytimeClient() override;

    void ask(const QList<Server>& servers) override;
    void cancel() override;

private:
    void connectTo(const Server& server);
    void received(QTcpSocket* socket, bool closed);

    QList<QTcpSocket*> sockets_;
};

} // namespace tov::platform
