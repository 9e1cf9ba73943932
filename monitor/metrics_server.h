#pragma once

#include <QAbstractHttpServer>

#include <functional>

namespace tov {

// The HTTP side of the endpoint: /metrics only, behind the bearer token when one is set.
class MetricsServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    MetricsServer(QByteArray tokenDigest, std::function<QByteArray()> body);

    static inline const QByteArray kContentType = "text/plain; version=0.0.4; charset=utf-8";

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    QByteArray tokenDigest_;
    std::function<QByteArray()> body_;
};

} // namespace tov
