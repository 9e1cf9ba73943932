/*
 * Runs the real Prometheus tools, when installed, against a simulated station that has played
 * a.mp3 and failed on a missing gone.mp3. One test pipes an authorised scrape into promtool's
 * metrics check. The other starts a Prometheus server that scrapes the station every second with
 * the token. It then polls the server's query API until the played counter appears. Each test is
 * skipped when its tool is absent.
 */
#include "tests/monitor/scrape.h"
#include "tests/schedule/station_day.h"
#include "tests/qt_printers.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

// A station on simulated time whose monitor listens on a free loopback port behind a token.
struct ScrapedStation : StationDay {
    // The token Prometheus sends; only its SHA-256 hex digest is written to the control file.
    static inline const QByteArray kToken = "shop-17-token";

    ScrapedStation()
    {
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash(kToken, QCryptographicHash::Sha256).toHex());
        // Enables the monitor on a system-chosen port and requires the token.
        for (const auto& [key, value] : {std::pair{"enabled", QStringLiteral("1")}, {"port", QStringLiteral("0")},
                                         {"tokenSha256", digest}})
            writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("monitor"), key, value);
        media(QStringLiteral("a.mp3"), 2);
        addTask({.name = "早间", .start = "09:00:00", .end = "09:00:30", .media = {"a.mp3", "gone.mp3"}, .mode = "顺序"});
        // Removing the file after adding the task leaves a task item that cannot play, so a failed
        // counter is also published.
        QFile::remove(file(QStringLiteral("gone.mp3")));
        loadAt(QTime(8, 59, 55));
        runTo(QTime(9, 0, 10)); // a.mp3 played, gone.mp3 failed
    }
    // Valid only once loadAt has started the monitor and the endpoint is not null.
    quint16 port() const { return station->monitor().endpoint()->port(); }
};

// Lets the system choose a free loopback port and releases it when probe is destroyed, so
// Prometheus can bind it for its web interface.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST(PrometheusRun, promtoolFindsNothingToSayAboutAScrape)
{
    const QString promtool = QStandardPaths::findExecutable(QStringLiteral("promtool"));
    if (promtool.isEmpty())
        GTEST_SKIP() << "promtool is not installed (Debian package prometheus)";
    ScrapedStation shop;
    ASSERT_NE(shop.station->monitor().endpoint(), nullptr);
    // The token must be sent, or the endpoint answers 401 with no metrics.
    const Scrape metrics = scrape(shop.port(), "/metrics", {{"Authorization", "Bearer " + ScrapedStation::kToken}});
    ASSERT_EQ(metrics.status, 200);
    // The failed counter must be present before checking, so promtool sees labelled non-ASCII
    // samples and not just the basics.
    ASSERT_TRUE(metrics.body.contains("tovplayer_items_failed_total{kind=\"影音任务\"}")) << metrics.body.toStdString();

    QProcess check;
    // "promtool check metrics" reads the text from standard input; closing the write channel ends
    // that input.
    check.start(promtool, {QStringLiteral("check"), QStringLiteral("metrics")});
    ASSERT_TRUE(check.waitForStarted());
    check.write(metrics.body);
    check.closeWriteChannel();
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0);
    // Exit code 0 with no output means promtool found no problem; the body is printed to help when
    // it did.
    EXPECT_EQ(check.readAll().trimmed(), QByteArray()) << metrics.body.toStdString();
}

// A real Prometheus on loopback scrapes the station every second; its query API returns the
// played counter of the item the station played.
TEST(PrometheusRun, aQueryReturnsThePlayedCounterAfterAnItemPlayed)
{
    const QString prometheus = QStandardPaths::findExecutable(QStringLiteral("prometheus"));
    if (prometheus.isEmpty())
        GTEST_SKIP() << "prometheus is not installed (Debian package prometheus)";
    ScrapedStation shop;
    ASSERT_NE(shop.station->monitor().endpoint(), nullptr);

    const QString config = shop.file(QStringLiteral("prometheus.yml"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A one-second scrape interval with the token as the authorization credentials, aimed at the
    // station's port.
    file.write("global:\n  scrape_interval: 1s\n  evaluation_interval: 1s\n"
               "scrape_configs:\n  - job_name: tovplayer\n    authorization:\n      credentials: "
               + ScrapedStation::kToken + "\n    static_configs:\n      - targets: ['127.0.0.1:"
               + QByteArray::number(shop.port()) + "']\n");
    file.close();
    const quint16 web = freePort();
    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    // The time-series data goes under the station's temporary folder, so each run starts empty.
    server.start(prometheus, {"--config.file=" + config, "--storage.tsdb.path=" + shop.file(QStringLiteral("tsdb")),
                              QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(web)});
    ASSERT_TRUE(server.waitForStarted());

    const QByteArray query =
        "/api/v1/query?query=" + QUrl::toPercentEncoding(QStringLiteral("tovplayer_items_played_total"));
    QString kind;
    double played = 0;
    QElapsedTimer waited;
    waited.start();
    // Polls until a result arrives, a minute passes, or Prometheus exits.
    while (kind.isEmpty() && waited.elapsed() < 60000 && server.state() == QProcess::Running) {
        // Simulated time moves 1 s for each 500 ms of real waiting, so scrapes see fresh
        // publishes.
        shop.clock.advanceBy(1000); // the station goes on ticking and publishing
        QThread::msleep(500);
        const QJsonArray result =
            QJsonDocument::fromJson(scrape(web, query).body).object().value("data").toObject().value("result").toArray();
        if (result.isEmpty())
            continue;
        kind = result[0].toObject().value("metric").toObject().value("kind").toString();
        // Each result's value is [timestamp, "number as text"], so the second element is parsed
        // from a string.
        played = result[0].toObject().value("value").toArray().at(1).toString().toDouble();
    }
    // The server's merged output is kept only when it exited early, to show why no result came.
    const QByteArray log = server.state() == QProcess::Running ? QByteArray() : server.readAll();
    server.terminate();
    server.waitForFinished(10000);
    EXPECT_EQ(kind, QStringLiteral("影音任务")) << log.toStdString();
    // Exactly one item, a.mp3, has played by the time the station's constructor returns.
    EXPECT_EQ(played, 1);
}

} // namespace
} // namespace tov::testing
