/*
 * Answers HTTP for the metrics endpoint: paths other than /metrics get 404, methods other than GET
 * get 405, a wrong or missing bearer token gets 401 when a digest is set, and the body comes from
 * the callback given at construction.
 */
#include "monitor/metrics_server.h"

#include "monitor/bearer_check.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

namespace tov {

MetricsServer::MetricsServer(QByteArray tokenDigest, std::function<QByteArray()> body)
    : tokenDigest_(std::move(tokenDigest)), body_(std::move(body))
{
}

bool MetricsServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    if (request.url().path() != QLatin1String("/metrics")) {
        responder.write(QHttpServerResponder::StatusCode::NotFound);
        // Returning true marks the request as answered, so missingHandler is not called for it.
        return true;
    }
    if (request.method() != QHttpServerRequest::Method::Get) {
        responder.write({{"Allow", "GET"}}, QHttpServerResponder::StatusCode::MethodNotAllowed);
        return true;
    }
    if (!tokenDigest_.isEmpty() && !bearerTokenAccepted(request.value("Authorization"), tokenDigest_)) {
        responder.write({{"WWW-Authenticate", "Bearer"}}, QHttpServerResponder::StatusCode::Unauthorized);
        return true;
    }
    // body_ runs on the server's thread, so it must not need the station's thread.
    responder.write(body_(), kContentType);
    return true;
}

void MetricsServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

} // namespace tov
