#include "station/program_info.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Help, the version and a wrong option are answered on a terminal without any screen: no X
// display, no Wayland, no Qt platform chosen.
TEST(CommandLine, helpVersionAndAWrongOptionNeedNoScreen)
{
    const QString version = QStringLiteral("tovplayer %1.%2.%3\n")
                                .arg(tov::kVersionMajor)
                                .arg(tov::kVersionMinor)
                                .arg(tov::kVersionRevision);
    const struct Case {
        QStringList args;
        int exitCode;
        QString out; // contained in what it prints on standard output
        QString err; // and on standard error
    } cases[] = {
        {{"--help"}, 0, "--data-dir", ""},
        {{"-h"}, 0, "--simulate", ""},
        {{"--version"}, 0, version, ""},
        {{"-v"}, 0, version, ""},
        {{"--no-such-option"}, 1, "", "no-such-option"},
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const Case& c : cases) {
        const std::string context = c.args.join(' ').toStdString();
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TOVPLAYER_EXE), c.args);
        ASSERT_TRUE(program.waitForFinished(30000)) << context;
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << context << ": " << err.toStdString();
        EXPECT_EQ(program.exitCode(), c.exitCode) << context << ": " << err.toStdString();
        EXPECT_TRUE(out.contains(c.out)) << context << ": " << out.toStdString();
        EXPECT_TRUE(err.contains(c.err)) << context << ": " << err.toStdString();
    }
}

} // namespace
