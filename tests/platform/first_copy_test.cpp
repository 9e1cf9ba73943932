#include "platform/linux_system_services.h"
#include "platform/running_copy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tov::platform {
namespace {

constexpr int kWaitMs = 3000;

// Copies of the station on data folders of their own, each counting its activations. Each
// copy is a process of its own in life; here they share one, which changes nothing for the
// lock file and the socket they meet on.
class FirstCopy : public ::testing::Test {
protected:
    struct Copy {
        std::unique_ptr<LinuxSystemServices> services;
        std::shared_ptr<int> activations = std::make_shared<int>(0);
    };

    static Copy start()
    {
        Copy copy{std::make_unique<LinuxSystemServices>()};
        copy.services->listenForActivation([count = copy.activations] { ++*count; });
        return copy;
    }

    QString data() const { return data_.path(); }

    static bool waitForActivations(const Copy& copy, int count)
    {
        return QTest::qWaitFor([&] { return *copy.activations >= count; }, kWaitMs);
    }

private:
    QTemporaryDir data_;
};

TEST_F(FirstCopy, LaterCopyFindsTheFirstAndBringsItForward)
{
    const Copy first = start();
    const Copy second = start();
    EXPECT_FALSE(first.services->anotherCopyRunning(data()));
    EXPECT_FALSE(first.services->anotherCopyRunning(data())) << "asking again must not lock it out of its own place";
    EXPECT_TRUE(second.services->anotherCopyRunning(data()));

    second.services->activateRunningCopy();
    EXPECT_TRUE(waitForActivations(first, 1));
    second.services->activateRunningCopy();
    EXPECT_TRUE(waitForActivations(first, 2));
    EXPECT_EQ(*second.activations, 0);
}

TEST_F(FirstCopy, NextCopyTakesOverWhenTheFirstEnds)
{
    {
        const Copy first = start();
        ASSERT_FALSE(first.services->anotherCopyRunning(data()));
    }
    const Copy next = start();
    EXPECT_FALSE(next.services->anotherCopyRunning(data()));
    const Copy later = start();
    EXPECT_TRUE(later.services->anotherCopyRunning(data()));
    later.services->activateRunningCopy();
    EXPECT_TRUE(waitForActivations(next, 1));
}

TEST_F(FirstCopy, CrashedFirstCopyLeavesNothingInTheWay)
{
    // A lock naming a process that cannot exist.
    QFile lock(RunningCopy::lockFileOf(data()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("2147483600\ntovplayer\n\n");
    lock.close();

    const Copy first = start();
    EXPECT_FALSE(first.services->anotherCopyRunning(data()));
    const Copy second = start();
    EXPECT_TRUE(second.services->anotherCopyRunning(data()));
    second.services->activateRunningCopy();
    EXPECT_TRUE(waitForActivations(first, 1));
}

TEST_F(FirstCopy, CopiesOnDifferentDataFoldersDoNotMeet)
{
    QTemporaryDir other;
    const Copy mine = start();
    const Copy theirs = start();
    EXPECT_FALSE(mine.services->anotherCopyRunning(data()));
    EXPECT_FALSE(theirs.services->anotherCopyRunning(other.path()));
}

// The lock lives in the data folder, not in a runtime folder: a copy started with another
// runtime folder (another login, another XDG_RUNTIME_DIR) still finds the first, through a
// link to the folder too, and brings it forward.
TEST_F(FirstCopy, ASecondRuntimeFolderDoesNotMakeASecondStation)
{
    QTemporaryDir runtimeA;
    QTemporaryDir runtimeB;
    QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("station"));
    ASSERT_TRUE(QFile::link(data(), link));

    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtimeA.path().toLocal8Bit());
    const Copy first = start();
    ASSERT_FALSE(first.services->anotherCopyRunning(data()));
    qputenv("XDG_RUNTIME_DIR", runtimeB.path().toLocal8Bit());
    const Copy second = start();
    EXPECT_TRUE(second.services->anotherCopyRunning(link));
    second.services->activateRunningCopy();
    EXPECT_TRUE(waitForActivations(first, 1));
    EXPECT_TRUE(QFile::exists(RunningCopy::lockFileOf(data())));
    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
}

// A process that asks the copy on folder to come forward, as the user uid, over the bare
// socket; it exits 0 once it had its say and the copy answered or dropped the line, 1 when
// it could not connect.
pid_t knockAs(uid_t uid, const QString& folder)
{
    const QByteArray name = RunningCopy::socketNameOf(folder).toLatin1();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    if (::setgid(uid) != 0 || ::setuid(uid) != 0)
        ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    const auto size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0)
        ::_exit(1);
    const char request[] = "activate\n";
    ::send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
    char reply[64];
    ::read(fd, reply, sizeof reply);
    ::_exit(0);
}

int waitForExit(pid_t pid)
{
    int status = 0;
    if (!QTest::qWaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, kWaitMs))
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Only processes of the station's own user are heard: another user's knock is turned away.
TEST_F(FirstCopy, OnlyTheSameUserIsHeard)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "another user's process needs root to start";
    const Copy first = start();
    ASSERT_FALSE(first.services->anotherCopyRunning(data()));

    const pid_t mine = knockAs(::getuid(), data());
    EXPECT_TRUE(waitForActivations(first, 1));
    EXPECT_EQ(waitForExit(mine), 0);

    const pid_t nobody = knockAs(65534, data());
    EXPECT_EQ(waitForExit(nobody), 0) << "it could not even connect: the test proves nothing";
    QTest::qWait(500);
    EXPECT_EQ(*first.activations, 1) << "another user's process brought the station forward";
}

} // namespace
} // namespace tov::platform
