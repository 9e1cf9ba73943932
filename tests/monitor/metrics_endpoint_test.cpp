/*
 * Starts a MetricsEndpoint on a system-chosen loopback port and queries it over HTTP with the
 * blocking scrape helper. The endpoint serves the last published text followed by its own family
 * giving the seconds since that publish. tickAge pulls that age out of a body. The tests cover the
 * path and method rules, a Bearer token checked against a stored SHA-256 digest, and a port
 * already in use.
 */
#include "monitor/metrics_endpoint.h"

#include "tests/monitor/scrape.h"
#include "tests/qt_printers.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

// Skips the 29 characters of the name and its space and parses the rest; -1 when the sample is
// absent, so the range checks fail.
double tickAge(const QByteArray& body)
{
    for (const QByteArray& line : body.split('\n'))
        if (line.startsWith("tovplayer_seconds_since_tick "))
            return line.mid(29).toDouble();
    return -1;
}

TEST(MetricsEndpoint, servesThePublishedSnapshotAndItsAgeAtMetricsOnly)
{
    MetricsEndpoint endpoint;
    // Port 0 lets the system pick a free port; an empty string means the start succeeded.
    ASSERT_EQ(endpoint.start({.address = QHostAddress::LocalHost, .port = 0, .tokenDigest = {}}), QString());
    ASSERT_TRUE(endpoint.listening());
    endpoint.publish("tovplayer_up 1\n");

    const Scrape metrics = scrape(endpoint.port());
    EXPECT_EQ(metrics.status, 200);
    EXPECT_TRUE(metrics.headers.contains("text/plain; version=0.0.4; charset=utf-8")) << metrics.headers.toStdString();
    // The published text is served unchanged and first, with the age family appended after it.
    EXPECT_TRUE(metrics.body.startsWith("tovplayer_up 1\n# HELP tovplayer_seconds_since_tick "));
    EXPECT_GE(tickAge(metrics.body), 0);
    EXPECT_LT(tickAge(metrics.body), 1);

    // Only the exact path /metrics answers; a trailing slash or a longer name is still 404.
    for (const QByteArray path : {"/", "/metrics/", "/favicon.ico", "/metricsx"})
        EXPECT_EQ(scrape(endpoint.port(), path).status, 404) << path.toStdString();
    // Content-Length 0 gives the request a complete empty body, so the 405 comes from the method
    // alone.
    for (const QByteArray method : {"POST", "DELETE", "HEAD"})
        EXPECT_EQ(scrape(endpoint.port(), "/metrics", {{"Content-Length", "0"}}, method).status, 405) << method.toStdString();
}

// The station's thread stops publishing (as when it hangs): the answers still come, from the
// endpoint's thread, and the age grows with the wait.
TEST(MetricsEndpoint, aStationThatStopsPublishingShowsAsAGrowingAge)
{
    MetricsEndpoint endpoint;
    ASSERT_EQ(endpoint.start({.address = QHostAddress::LocalHost, .port = 0, .tokenDigest = {}}), QString());
    endpoint.publish("tovplayer_up 1\n");
    // No publish for 1.2 s, so the age must have reached at least 1.2; 5 is only a loose upper
    // bound for a slow machine.
    QThread::msleep(1200);
    const double late = tickAge(scrape(endpoint.port()).body);
    EXPECT_GE(late, 1.2);
    EXPECT_LT(late, 5);
    endpoint.publish("tovplayer_up 1\n");
    // A fresh publish resets the age below the earlier reading.
    EXPECT_LT(tickAge(scrape(endpoint.port()).body), late);
}

TEST(MetricsEndpoint, aTokenIsNeededWhenItsDigestIsSet)
{
    MetricsEndpoint endpoint;
    // The endpoint is given the raw 32-byte digest, not its hex text.
    const QByteArray digest = QCryptographicHash::hash("s3cret", QCryptographicHash::Sha256);
    ASSERT_EQ(endpoint.start({.address = QHostAddress::LocalHost, .port = 0, .tokenDigest = digest}), QString());
    endpoint.publish("tovplayer_up 1\n");

    const Scrape none = scrape(endpoint.port());
    EXPECT_EQ(none.status, 401);
    EXPECT_TRUE(none.headers.contains("WWW-Authenticate: Bearer")) << none.headers.toStdString();
    EXPECT_FALSE(none.body.contains("tovplayer_up"));
    // A wrong token is refused the same way as a missing one.
    EXPECT_EQ(scrape(endpoint.port(), "/metrics", {{"Authorization", "Bearer wrong"}}).status, 401);
    const Scrape right = scrape(endpoint.port(), "/metrics", {{"Authorization", "Bearer s3cret"}});
    EXPECT_EQ(right.status, 200);
    EXPECT_TRUE(right.body.startsWith("tovplayer_up 1\n"));
}

TEST(MetricsEndpoint, aPortInUseIsNamedAndNothingListens)
{
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    MetricsEndpoint endpoint;
    // The failure is a non-empty message, and the endpoint is left not listening.
    const QString failure = endpoint.start({.address = QHostAddress::LocalHost, .port = taken.serverPort(), .tokenDigest = {}});
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(endpoint.listening());
}

} // namespace
} // namespace tov::testing
