/*
 * Finds the station's systemd user unit and reads or changes whether the graphical session starts
 * it. unitFile() searches the unit folders in order and takes the first regular file found.
 * program() reads at most 64 KiB of that file and takes the program named on its first ExecStart
 * line. enabled() looks for the unit's link under graphical-session.target.wants in each config
 * folder. setEnabled() runs systemctl and then judges the result by asking enabled() again, not by
 * systemctl's exit status.
 */
#include "platform/user_unit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tov::platform {
namespace {

const QString kWantedBy = QStringLiteral("graphical-session.target.wants");
// systemctl talks to the user's manager, which answers at once or not at all.
constexpr int kSystemctlTimeoutMs = 10000;

QString homeFolder(QStandardPaths::StandardLocation location, const QString& below)
{
    // For example, GenericConfigLocation with "systemd/user" gives the user's config folder
    // followed by systemd/user.
    return QDir(QStandardPaths::writableLocation(location)).filePath(below);
}

// The program of the first ExecStart line, its prefixes (- @ : + !) and arguments left out.
QString execStartProgram(const QString& unitText)
{
    for (const QString& rawLine : unitText.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (!line.startsWith(QLatin1String("ExecStart=")))
            continue;
        // Everything after the first '=' is kept, so "ExecStart=-/usr/bin/tov --a=b" yields
        // "-/usr/bin/tov --a=b", and removing the '-' leaves "/usr/bin/tov --a=b".
        QString command = line.section(QLatin1Char('='), 1).trimmed();
        while (!command.isEmpty() && QStringLiteral("-@:+!").contains(command.front()))
            command.remove(0, 1);
        // Skipping empty sections makes repeated spaces harmless, and only the first word is kept.
        return command.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    }
    // A unit without an ExecStart line names no program.
    return {};
}

} // namespace

QStringList UserUnitPlaces::defaultUnitFolders()
{
    return {homeFolder(QStandardPaths::GenericConfigLocation, QStringLiteral("systemd/user")),
            QStringLiteral("/etc/systemd/user"),
            homeFolder(QStandardPaths::GenericDataLocation, QStringLiteral("systemd/user")),
            QStringLiteral("/usr/local/lib/systemd/user"),
            QStringLiteral("/usr/lib/systemd/user")};
}

QStringList UserUnitPlaces::defaultConfigFolders()
{
    return {homeFolder(QStandardPaths::GenericConfigLocation, QStringLiteral("systemd/user")),
            QStringLiteral("/etc/systemd/user")};
}

QString UserUnit::unitFile() const
{
    for (const QString& folder : places_.unitFolders) {
        const QString path = QDir(folder).filePath(kName);
        // Folders by the unit's name are skipped, and a folder's entry shadows every later folder.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString UserUnit::program() const
{
    QFile file(unitFile());
    // With no unit file the name is empty, and no open is attempted.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return execStartProgram(QString::fromUtf8(file.read(64 * 1024)));
}

bool UserUnit::enabled() const
{
    for (const QString& folder : places_.configFolders) {
        // QFileInfo::exists follows links, so a link whose target is gone does not count as
        // enabled.
        if (QFileInfo::exists(QDir(folder).filePath(kWantedBy + QLatin1Char('/') + kName)))
            return true;
    }
    return false;
}

bool UserUnit::setEnabled(bool on)
{
    QProcess systemctl;
    systemctl.start(places_.systemctl,
                    {QStringLiteral("--user"), on ? QStringLiteral("enable") : QStringLiteral("disable"), kName});
    // If systemctl is still running after 10 s it is killed, and the files on disk decide the
    // outcome.
    if (!systemctl.waitForFinished(kSystemctlTimeoutMs))
        systemctl.kill();
    return enabled() == on;
}

} // namespace tov::platform
