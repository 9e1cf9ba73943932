/*
 * Runs a MetricsServer on a thread of its own and keeps the station's latest snapshot under a
 * mutex: publish stores it from the station's thread, body copies it from the server's thread and
 * adds its age.
 */
#include "monitor/metrics_endpoint.h"

#include "monitor/metrics_server.h"
#include "monitor/prometheus_text.h"

#include <QTcpServer>
#include <QThread>

#include <cmath>

namespace tov {

MetricsEndpoint::MetricsEndpoint() = default;

MetricsEndpoint::~MetricsEndpoint()
{
    // Without start there is no thread or server to take down.
    if (!thread_)
        return;
    // The server and its sockets belong to the thread and go with it.
    QMetaObject::invokeMethod(server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

QString MetricsEndpoint::start(const Settings& settings)
{
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("metrics"));
    // The callback captures this, so the server must go before the endpoint, as the destructor
    // makes sure.
    server_ = new MetricsServer(settings.tokenDigest, [this] { return body(); });
    server_->moveToThread(thread_.get());
    thread_->start();
    QString failure;
    // Listening happens on the server's thread so the QTcpServer lives there; blocking lets the
    // lambda set failure and port_ by reference before start returns.
    QMetaObject::invokeMethod(
        server_,
        [&] {
            auto* tcp = new QTcpServer(server_);
            if (!tcp->listen(settings.address, settings.port)) {
                failure = tcp->errorString();
                // On failure port_ stays 0, so listening() reports false.
                delete tcp;
                return;
            }
            port_ = tcp->serverPort();
            server_->bind(tcp);
        },
        Qt::BlockingQueuedConnection);
    return failure;
}

void MetricsEndpoint::publish(QByteArray snapshot)
{
    std::lock_guard lock(mutex_);
    snapshot_ = std::move(snapshot);
    published_ = Steady::now();
}

QByteArray MetricsEndpoint::body() const
{
    QByteArray snapshot;
    Steady::time_point published;
    {
        std::lock_guard lock(mutex_);
        snapshot = snapshot_;
        published = published_;
    }
    const double age = std::chrono::duration<double>(Steady::now() - published).count();
    // The age is rounded to milliseconds: 2.34567 s reads 2.346.
    return snapshot
           + prometheusText({{.name = QStringLiteral("tovplayer_seconds_since_tick"),
                              .help = QStringLiteral("Seconds since the station's one-second clock tick last ran."),
                              .type = QStringLiteral("gauge"),
                              .samples = {{.labels = {}, .value = std::round(age * 1000) / 1000}}}});
}

} // namespace tov
