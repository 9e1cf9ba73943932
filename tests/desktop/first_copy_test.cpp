#include "platform/linux_system_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tov::platform {
namespace {

constexpr int kWaitMs = 3000;

// Copies of the station sharing one private runtime folder, each counting its activations.
class FirstCopy : public ::testing::Test {
protected:
    struct Copy {
        std::unique_ptr<LinuxSystemServices> services;
        std::shared_ptr<int> activations = std::make_shared<int>(0);
    };

    Copy start(const QString& name = QStringLiteral("tovplayer-test")) const
    {
        LinuxPlaces places;
        places.runtimeFolder = runtime_.path();
        places.instanceName = name;
        Copy copy{std::make_unique<LinuxSystemServices>(places)};
        copy.services->listenForActivation([count = copy.activations] { ++*count; });
        return copy;
    }

    QString runtimeFile(const QString& name) const { return runtime_.filePath(name); }

    static bool waitForActivations(const Copy& copy, int count)
    {
        return QTest::qWaitFor([&] { return *copy.activations >= count; }, kWaitMs);
    }

private:
    QTemporaryDir runtime_;
};

TEST_F(FirstCopy, LaterCopyFindsTheFirstAndBringsItForward)
{
    const Copy first = start();
    const Copy second = start();
    EXPECT_FALSE(first.services->anotherCopyRunning());
    EXPECT_FALSE(first.services->anotherCopyRunning()) << "asking again must not lock it out of its own place";
    EXPECT_TRUE(second.services->anotherCopyRunning());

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
        ASSERT_FALSE(first.services->anotherCopyRunning());
    }
    const Copy next = start();
    EXPECT_FALSE(next.services->anotherCopyRunning());
    const Copy later = start();
    EXPECT_TRUE(later.services->anotherCopyRunning());
    later.services->activateRunningCopy();
    EXPECT_TRUE(waitForActivations(next, 1));
}

TEST_F(FirstCopy, CrashedFirstCopyLeavesNothingInTheWay)
{
    // A lock naming a process that cannot exist, and the socket file the crash left behind.
    QFile lock(runtimeFile(QStringLiteral("tovplayer-test.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("2147483600\ntovplayer\n\n");
    lock.close();
    QFile socket(runtimeFile(QStringLiteral("tovplayer-test.socket")));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();

    const Copy first = start();
    EXPECT_FALSE(first.services->anotherCopyRunning());
    const Copy second = start();
    EXPECT_TRUE(second.services->anotherCopyRunning());
    second.services->activateRunningCopy();
    EXPECT_TRUE(waitForActivations(first, 1));
}

TEST_F(FirstCopy, DifferentNamesDoNotMeet)
{
    const Copy mine = start(QStringLiteral("tovplayer-test-a"));
    const Copy theirs = start(QStringLiteral("tovplayer-test-b"));
    EXPECT_FALSE(mine.services->anotherCopyRunning());
    EXPECT_FALSE(theirs.services->anotherCopyRunning());
}

} // namespace
} // namespace tov::platform
