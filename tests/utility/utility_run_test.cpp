#include "tests/utility/daytime_server.h"
#include "utility/password_hash.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tov::testing::DaytimeServer;

// The real program with network time on, pointed at a daytime server on 127.0.0.1 that
// tells the true time: it asks the server at start and comes to an outcome it reports in
// its trace. On a machine that may set its clock the clock is set to what it was.
TEST(UtilityRun, theProgramAsksItsOwnDaytimeServerAtStart)
{
    DaytimeServer server;
    server.live = [] { return tov::testing::nistLine(QDateTime::currentDateTimeUtc()); };
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    QFile control(data + QStringLiteral("/【CONTROL】.ini"));
    ASSERT_TRUE(control.open(QIODevice::WriteOnly));
    control.write(QStringLiteral("[netTime]\r\nnetTimeOnOff=1\r\nnetTimeServers=%1\r\n").arg(server.address()).toUtf8());
    control.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess station;
    station.setProcessEnvironment(env);
    station.start(QStringLiteral(TOVPLAYER_EXE), {QStringLiteral("--data-dir"), data, QStringLiteral("--trace")});
    ASSERT_TRUE(station.waitForStarted());

    QByteArray trace;
    const auto outcome = [&] {
        trace += station.readAllStandardOutput();
        for (const char* state : {"\"state\":\"set\"", "\"state\":\"refused\"", "\"state\":\"failed\"",
                                  "\"state\":\"synchronised\""})
            if (trace.contains(state))
                return QByteArray(state);
        return QByteArray();
    };
    tov::testing::waitUntil([&] { return !outcome().isEmpty(); }, 40000);
    station.kill();
    station.waitForFinished();

    const QByteArray came = outcome();
    ASSERT_FALSE(came.isEmpty()) << trace.toStdString();
    if (came == "\"state\":\"synchronised\"") {
        EXPECT_EQ(server.connections(), 0) << "a synchronised system is left alone";
    } else {
        EXPECT_TRUE(trace.contains("\"kind\":\"net_time\",\"state\":\"requesting\"")) << trace.toStdString();
        EXPECT_EQ(server.connections(), 1);
        EXPECT_NE(came, "\"state\":\"failed\"") << "the server's answer was not taken";
    }
}

// The installer's master code goes in on standard input and comes out as the options line.
TEST(UtilityRun, passwordDigestPrintsTheMasterCodeLine)
{
    QProcess digest;
    digest.start(QStringLiteral(TOVPLAYER_EXE), {QStringLiteral("--password-digest")});
    ASSERT_TRUE(digest.waitForStarted());
    digest.write("40088812345\n");
    digest.closeWriteChannel();
    ASSERT_TRUE(digest.waitForFinished(20000));
    const QString line = QString::fromUtf8(digest.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(line.startsWith(QLatin1String("MasterCodeHash="))) << line.toStdString();
    EXPECT_TRUE(tov::passwordMatches(QStringLiteral("40088812345"), line.mid(15)));
    EXPECT_FALSE(line.contains(QLatin1String("40088812345")));
}

} // namespace
