#include "app/simulation.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace tov;

namespace {

QList<QJsonObject> parseLines(const QByteArray& output)
{
    QList<QJsonObject> events;
    for (const QByteArray& line : output.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
        events << doc.object();
    }
    return events;
}

QStringList windowSteps(const QList<QJsonObject>& events)
{
    QStringList steps;
    for (const QJsonObject& e : events)
        if (e.value("kind").toString() == QLatin1String("window"))
            steps << e.value("t").toString().mid(11) + QLatin1Char(' ') + e.value("name").toString()
                    + (e.value("visible").toBool() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    return steps;
}

TEST(Simulation, startUpAppearsAsTimedJsonLines)
{
    QTemporaryDir dir;
    SimulationRequest request;
    request.from = QDateTime(QDate(2026, 12, 14), QTime(7, 59, 58));
    request.until = request.from.addSecs(60);
    request.dataDir = dir.path();
    QBuffer out;
    out.open(QIODevice::WriteOnly);

    EXPECT_EQ(runSimulation(request, out), 0);

    const QList<QJsonObject> events = parseLines(out.data());
    // The calendar rules show the splash again when they find a working day.
    EXPECT_EQ(windowSteps(events), (QStringList{"07:59:58.000 frmTips shown", "08:00:03.000 MainForm1 hidden",
                                                "08:00:03.000 TTSAppMain hidden", "08:00:48.000 frmTips hidden"}));
    QString previous;
    for (const QJsonObject& e : events) {
        const QString t = e.value("t").toString();
        EXPECT_GE(t, previous) << "events out of time order";
        previous = t;
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("TONE.wav"))));
}

TEST(Simulation, theProgramRunsASimulationFromTheCommandLine)
{
    QTemporaryDir dir;
    {
        QFile control(dir.filePath(QStringLiteral("【CONTROL】.ini")));
        ASSERT_TRUE(control.open(QIODevice::WriteOnly));
        // "[AppRunDelayl]\r\nAppRunDelayVal=30\r\n": a start delay that is noted in the log
        control.write("[AppRunDelayl]\r\nAppRunDelayVal=30\r\n");
    }
    QProcess program;
    program.start(QStringLiteral(TOVPLAYER_EXE),
                  {QStringLiteral("--simulate"), QStringLiteral("2026-12-14 08:00:00"), QStringLiteral("2026-12-14 08:00:10"),
                   QStringLiteral("--data-dir"), dir.path()});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().constData();

    const QList<QJsonObject> events = parseLines(program.readAllStandardOutput());
    bool logged = false;
    for (const QJsonObject& e : events)
        if (e.value("kind").toString() == QLatin1String("log"))
            logged = e.value("text").toString() == QStringLiteral("[2026-12-14 08:00:05]启动延时为30秒，请稍等...");
    EXPECT_TRUE(logged);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("【PLAYLOG】.txt"))));
}

TEST(Simulation, badTimesAreRefused)
{
    QProcess program;
    program.start(QStringLiteral(TOVPLAYER_EXE),
                  {QStringLiteral("--simulate"), QStringLiteral("tomorrow"), QStringLiteral("2026-12-14 08:00:10")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

} // namespace
