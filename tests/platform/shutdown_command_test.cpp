/*
 * Checks that LinuxSystemServices runs the configured shutdown program with the right arguments.
 * The fixture writes a shell script named shutdown into a temporary folder. Each run of that
 * script appends its arguments, each in brackets, as one line to a file beside it, and calls()
 * polls that file until enough lines arrive. Tests point LinuxPlaces.shutdownProgram at the script
 * or at a path that does not exist.
 */
#include "platform/linux_system_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tov::platform {
namespace {

// A stand-in for shutdown that records each call's arguments, one bracketed argument each.
class ShutdownCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile script(program());
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // printf repeats its format for every argument, so -P and +1 give [-P][+1]; the following
        // echo ends the line.
        script.write("#!/bin/sh\nprintf '[%s]' \"$@\" >> \"$0.calls\"\necho >> \"$0.calls\"\n");
        script.close();
        // Owner execute permission lets the service run the file as a program.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString program() const { return dir_.filePath(QStringLiteral("shutdown")); }

    LinuxSystemServices services(const QString& program) const
    {
        LinuxPlaces places;
        places.shutdownProgram = program;
        return LinuxSystemServices(places);
    }

    // The calls the stand-in received, once the detached process has written them.
    QStringList calls(int expected) const
    {
        QStringList lines;
        const auto read = [&] {
            QFile file(program() + QStringLiteral(".calls"));
            lines = file.open(QIODevice::ReadOnly)
                ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                : QStringList();
            return lines.size() >= expected;
        };
        (void)QTest::qWaitFor(read, 3000);
        return lines;
    }

private:
    QTemporaryDir dir_;
};

TEST_F(ShutdownCommand, DelayIsPassedInWholeMinutesRoundedUp)
{
    struct Case {
        int seconds;
        QString arguments;
    };
    // Seconds round up to minutes: 61 s gives +2, 3601 s gives +61, and zero or negative delays
    // give +0.
    const Case cases[] = {
        {0, QStringLiteral("[-P][+0]")},   {1, QStringLiteral("[-P][+1]")},    {59, QStringLiteral("[-P][+1]")},
        {60, QStringLiteral("[-P][+1]")},  {61, QStringLiteral("[-P][+2]")},   {600, QStringLiteral("[-P][+10]")},
        {3601, QStringLiteral("[-P][+61]")}, {-90, QStringLiteral("[-P][+0]")},
    };
    LinuxSystemServices system = services(program());
    QStringList expected;
    for (const Case& c : cases) {
        EXPECT_TRUE(system.startShutdown(c.seconds)) << c.seconds;
        expected << c.arguments;
        // One at a time, so the stand-ins cannot append out of order.
        ASSERT_EQ(calls(expected.size()), expected);
    }
}

TEST_F(ShutdownCommand, CancelTakesThePowerOffBack)
{
    EXPECT_TRUE(services(program()).cancelShutdown());
    EXPECT_EQ(calls(1), QStringList{QStringLiteral("[-c]")});
}

TEST_F(ShutdownCommand, MissingProgramIsReported)
{
    // Both calls report failure when the program cannot be started.
    LinuxSystemServices system = services(program() + QStringLiteral("-missing"));
    EXPECT_FALSE(system.startShutdown(60));
    EXPECT_FALSE(system.cancelShutdown());
}

} // namespace
} // namespace tov::platform
