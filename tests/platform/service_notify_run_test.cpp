/*
 * Runs the built program with environment variables like a systemd watchdog setup and checks the
 * notifications it sends. NotifySocket binds a Unix datagram socket at the path given in
 * NOTIFY_SOCKET. The test drains that socket for 24 s in 200 ms polls, stamping each datagram with
 * the elapsed time and whether the log file existed yet. It then sorts the messages into READY=1,
 * WATCHDOG=1 and non-empty STATUS= lines. Finally it checks that readiness followed loading, that
 * pings came often enough, and that they stopped once the main thread blocked at 16 s.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// systemd's side of the notification protocol: a datagram socket the station writes to.
class NotifySocket {
public:
    explicit NotifySocket(const QString& path) : path_(path.toLocal8Bit())
    {
        fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address is value-initialised and at most size-1 bytes are copied, so an over-long
        // path is truncated but still terminated.
        std::strncpy(address.sun_path, path_.constData(), sizeof address.sun_path - 1);
        // bound_ stays false if either socket or bind failed; the test asserts it before launching
        // the program.
        bound_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~NotifySocket()
    {
        if (fd_ >= 0)
            close(fd_);
        // The socket's filesystem entry remains after close, so it is removed here; unlink runs
        // even when binding failed.
        unlink(path_.constData());
    }
    bool bound() const { return bound_; }

    // The next datagram within ms; empty when none came.
    QByteArray receive(int ms)
    {
        pollfd p{fd_, POLLIN, 0};
        // A timeout (0) and an error (negative) both give an empty array, which the caller treats
        // as nothing received.
        if (poll(&p, 1, ms) <= 0)
            return {};
        char buffer[4096];
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        // A datagram longer than 4096 bytes is truncated by recv; failed or zero-length reads map
        // to empty.
        return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
    }

private:
    QByteArray path_;
    int fd_ = -1;
    bool bound_ = false;
};

// One received datagram: milliseconds on the test clock, its raw text, and whether the log file
// existed when it arrived.
struct Message {
    qint64 at;
    QByteArray text;
    bool loadedBefore;
};

// The real program under a stand-in for systemd with a watchdog: ready once the console has
// loaded, a ping every second from the main thread, and no ping once that thread is stuck.
TEST(ServiceNotifyRun, ReadyAfterLoadPingsEverySecondAndFallsSilentWhenTheMainThreadBlocks)
{
    constexpr int kBlockAfterMs = 16000;
    constexpr int kListenMs = 24000;
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    NotifySocket manager(home.filePath(QStringLiteral("notify")));
    ASSERT_TRUE(manager.bound());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("NOTIFY_SOCKET"), home.filePath(QStringLiteral("notify")));
    // 4000000 µs is a 4 s watchdog; the checks below demand a ping at least every 2.5 s, well
    // inside it.
    env.insert(QStringLiteral("WATCHDOG_USEC"), QStringLiteral("4000000"));
    // Passed as whole seconds, so 16000 ms becomes 16.
    env.insert(QStringLiteral("TOVPLAYER_TEST_BLOCK_MAIN_AFTER_S"), QString::number(kBlockAfterMs / 1000));
    QProcess station;
    station.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    station.start(QStringLiteral(TOVPLAYER_EXE), {QStringLiteral("--data-dir"), data});
    ASSERT_TRUE(station.waitForStarted());

    std::vector<Message> messages;
    while (clock.elapsed() < kListenMs) {
        const QByteArray text = manager.receive(200);
        // loadedBefore is sampled on arrival so READY=1 can be checked against the log file
        // existing at that moment.
        if (!text.isEmpty())
            messages.push_back({clock.elapsed(), text, QFile::exists(data + QStringLiteral("/【PLAYLOG】.txt"))});
    }
    station.kill();
    station.waitForFinished();

    qint64 readyAt = -1;
    std::vector<qint64> pings;
    bool statusSeen = false;
    for (const Message& m : messages) {
        if (m.text == "READY=1") {
            EXPECT_TRUE(m.loadedBefore) << "ready before the data folder was loaded";
            readyAt = m.at;
        } else if (m.text == "WATCHDOG=1") {
            pings.push_back(m.at);
        } else if (m.text.startsWith("STATUS=") && m.text.size() > 7) {
            statusSeen = true;
        }
    }
    // Printing the program's stderr on failure shows why it never reported ready.
    ASSERT_GE(readyAt, 0) << station.readAllStandardError().constData();
    EXPECT_TRUE(statusSeen);
    ASSERT_FALSE(pings.empty());
    // The process started a little after the clock; the block takes effect on its own clock.
    const qint64 blockedAt = kBlockAfterMs;
    int beforeBlock = 0;
    for (size_t i = 0; i < pings.size(); ++i) {
        if (pings[i] >= blockedAt) {
            EXPECT_LT(pings[i], blockedAt + 1500) << "a ping came from a blocked main thread";
            continue;
        }
        ++beforeBlock;
        if (i > 0) {
            EXPECT_LT(pings[i] - pings[i - 1], 2500) << "the watchdog would have waited too long";
        }
    }
    // E.g. ready at 2000 ms requires (16000 - 2000) / 1000 - 2 = 12 pings before the block; the 2
    // absorbs lag and integer truncation.
    EXPECT_GE(beforeBlock, (blockedAt - readyAt) / 1000 - 2);
}

} // namespace
