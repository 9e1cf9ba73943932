#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>

class QThread;

namespace tov {

class MetricsServer;

// GET /metrics answered from a thread of its own with the last snapshot the station
// published, and how long ago it published it: a stuck station shows as a growing age
// instead of a scrape that hangs, and scrapes never wait for the station's thread.
class MetricsEndpoint {
public:
    struct Settings {
        QHostAddress address;
        quint16 port = 0; // 0: any free port
        QByteArray tokenDigest; // SHA-256 of the bearer token; empty: none needed
    };

    MetricsEndpoint();
    ~MetricsEndpoint();
    MetricsEndpoint(const MetricsEndpoint&) = delete;
    MetricsEndpoint& operator=(const MetricsEndpoint&) = delete;

    // Listens; the reason when it cannot (a port in use, an address not on this computer).
    QString start(const Settings& settings);
    bool listening() const { return port_ != 0; }
    quint16 port() const { return port_; }

    // The station's metrics as text; the age of the last one is added to every answer.
    void publish(QByteArray snapshot);

    // The answer's body: the snapshot and its age. Any thread.
    QByteArray body() const;

private:
    using Steady = std::chrono::steady_clock;

    mutable std::mutex mutex_;
    QByteArray snapshot_;
    Steady::time_point published_ = Steady::now();

    std::unique_ptr<QThread> thread_;
    MetricsServer* server_ = nullptr; // lives in thread_
    quint16 port_ = 0;
};

} // namespace tov
