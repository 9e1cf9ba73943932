#include "platform/linux_system_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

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

} // namespace
} // namespace tov::platform
