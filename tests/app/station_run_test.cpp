#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

bool waitForFile(const QString& path, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!QFile::exists(path)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// The real program on the real desktop pieces: it must come up, load its data folder and
// stay up.
TEST(StationRun, theProgramStartsOnAFreshDataFolderAndKeepsRunning)
{
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess station;
    station.setProcessEnvironment(env);
    station.start(QStringLiteral(TOVPLAYER_EXE), {QStringLiteral("--data-dir"), data});
    ASSERT_TRUE(station.waitForStarted());

    const bool loaded = waitForFile(data + QStringLiteral("/【PLAYLOG】.txt"), 30000);
    // Whatever runs right after the load (the console, the tray) must not bring it down.
    const bool stillRunning = !station.waitForFinished(1500);
    station.kill();
    station.waitForFinished();

    EXPECT_TRUE(loaded) << station.readAllStandardError().constData();
    EXPECT_TRUE(stillRunning);
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/TONE.wav")));
}

} // namespace
