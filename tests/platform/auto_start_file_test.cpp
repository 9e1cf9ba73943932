/*
 * Tests how autostart desktop entries are written, read and removed. The first group checks the
 * text functions on their own: autoStartEntryText builds an entry, parseDesktopEntry turns text
 * into keys, autoStartCommand takes the command back out, and splitExec splits an Exec value into
 * arguments. The AutoStartFile fixture then drives LinuxSystemServices against a temporary root
 * that holds the autostart folder, a user unit folder and a scripted systemctl. Those tests show
 * which file each entry name maps to, that unknown names touch nothing, and that an installed unit
 * of this program takes over from the desktop file.
 */
#include "platform/desktop_entry.h"
#include "platform/linux_system_services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov::platform {
namespace {

// The value of key in an entry's text, as a launcher sees it before unescaping.
QString valueIn(const QByteArray& text, const QString& key)
{
    return parseDesktopEntry(text).value(key);
}

// Exec is escaped at two levels, and valueIn shows only the outer level undone. Take the command
// /opt/a"b/tov: quoting for Exec gives "/opt/a\"b/tov", and escaping the value doubles that
// backslash, so the raw value is "/opt/a\\"b/tov". A plain path stays unquoted, but its % is still
// doubled.
TEST(DesktopEntry, CommandIsQuotedForTheExecLineAndReadBack)
{
    struct Case {
        QString command;
        QString exec;
    };
    const Case cases[] = {
        {QStringLiteral("/opt/tovaro/tovplayer"), QStringLiteral("/opt/tovaro/tovplayer")},
        {QStringLiteral("/home/用户/定时 播放/tov"), QStringLiteral("\"/home/用户/定时 播放/tov\"")},
        {QStringLiteral("/opt/a\"b/tov"), QStringLiteral("\"/opt/a\\\\\"b/tov\"")},
        {QStringLiteral("/opt/a`b/tov"), QStringLiteral("\"/opt/a\\\\`b/tov\"")},
        {QStringLiteral("/opt/$HOME/tov"), QStringLiteral("\"/opt/\\\\$HOME/tov\"")},
        {QStringLiteral("/opt/a\\b/tov"), QStringLiteral("\"/opt/a\\\\\\\\b/tov\"")},
        {QStringLiteral("/opt/100%/tov"), QStringLiteral("/opt/100%%/tov")},
        {QStringLiteral("/opt/it's;x/100% (1)/tov"), QStringLiteral("\"/opt/it's;x/100%% (1)/tov\"")},
        {QStringLiteral("/opt/tab\there/tov"), QStringLiteral("\"/opt/tab\\there/tov\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        const QByteArray text = autoStartEntryText(QStringLiteral("tov"), c.command);
        EXPECT_EQ(valueIn(text, QStringLiteral("Exec")), c.exec);
        // Reading back undoes both levels in order, so each command must come out exactly as it
        // went in.
        EXPECT_EQ(autoStartCommand(parseDesktopEntry(text)), c.command);
    }
}

// A newline in the name is written as a literal \n, so it can never begin a line of its own such
// as Hidden=true. Backslashes are doubled, while % is left as it is because only Exec doubles it.
TEST(DesktopEntry, NameStaysOneValueOnItsOwnLine)
{
    struct Case {
        QString name;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("Tovaro多媒体定时播放系统"), QStringLiteral("Tovaro多媒体定时播放系统")},
        {QStringLiteral("a\nHidden=true"), QStringLiteral("a\\nHidden=true")},
        {QStringLiteral("a\\b %2"), QStringLiteral("a\\\\b %2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QByteArray text = autoStartEntryText(c.name, QStringLiteral("/opt/tov"));
        EXPECT_EQ(valueIn(text, QStringLiteral("Name")), c.value);
        // unescapeValue undoes only the key-value escaping, which is the only escaping a Name
        // gets.
        EXPECT_EQ(unescapeValue(c.value), c.name);
        EXPECT_EQ(autoStartCommand(parseDesktopEntry(text)), QStringLiteral("/opt/tov"));
    }
}

TEST(DesktopEntry, ExecSplitsIntoArguments)
{
    struct Case {
        QString exec;
        QStringList arguments;
    };
    const Case cases[] = {
        {QStringLiteral("/opt/tov"), {QStringLiteral("/opt/tov")}},
        {QStringLiteral("  /opt/tov   --quiet "), {QStringLiteral("/opt/tov"), QStringLiteral("--quiet")}},
        {QStringLiteral("\"/opt/my tov\" --quiet"), {QStringLiteral("/opt/my tov"), QStringLiteral("--quiet")}},
        {QStringLiteral("/opt/\"my tov\"/x"), {QStringLiteral("/opt/my tov/x")}},
        {QStringLiteral("\"/opt/a\\\"b\\\\c\""), {QStringLiteral("/opt/a\"b\\c")}},
        {QStringLiteral("/opt/tov \"\""), {QStringLiteral("/opt/tov"), QString()}},
        {QStringLiteral("/opt/100%%"), {QStringLiteral("/opt/100%")}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exec.toStdString());
        EXPECT_EQ(splitExec(c.exec), c.arguments);
    }
}

// Covers text this code did not write: CRLF line ends, comment lines, spaces around =, and \s for
// a space. Hidden=true or an enabled key set to false turns the entry off and gives an empty
// result. Only Exec inside [Desktop Entry] counts, never one in an action group. As the third case
// shows, the command comes back as its arguments joined by single spaces.
TEST(DesktopEntry, ReadsEntriesWrittenByOthers)
{
    struct Case {
        const char* text;
        QString value;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=/opt/tov\n", QStringLiteral("/opt/tov")},
        {"[Desktop Entry]\r\nType=Application\r\nExec=/opt/tov\r\n", QStringLiteral("/opt/tov")},
        {"# comment\n[Desktop Entry]\nExec = \"/opt/my tov\" --quiet\n", QStringLiteral("/opt/my tov --quiet")},
        {"[Desktop Entry]\nExec=/opt/my\\stov\n", QStringLiteral("/opt/my tov")},
        {"[Desktop Entry]\n#Exec=/opt/old\nExec=/opt/tov", QStringLiteral("/opt/tov")},
        {"[Desktop Entry]\nHidden=false\nExec=/opt/tov\n", QStringLiteral("/opt/tov")},
        {"[Desktop Entry]\nHidden=true\nExec=/opt/tov\n", QString()},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=false\nExec=/opt/tov\n", QString()},
        {"[Desktop Entry]\nType=Application\n", QString()},
        {"[Desktop Entry]\nType=Application\n[Desktop Action hide]\nExec=/opt/tov\n", QString()},
        {"[Desktop Action hide]\nExec=/opt/hide\n[Desktop Entry]\nExec=/opt/tov\n", QStringLiteral("/opt/tov")},
        {"", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(autoStartCommand(parseDesktopEntry(c.text)), c.value);
    }
}

// Each test gets a fresh temporary root, and every path the services use lies under it.
class AutoStartFile : public ::testing::Test {
protected:
    // The folder does not exist yet: the first entry creates it.
    QString folder() const { return root_.filePath(QStringLiteral("config/autostart")); }
    QString fileIn(const QString& name) const { return QDir(folder()).filePath(name); }

    LinuxSystemServices& services() { return services_; }

    // Gives an empty array when the file is missing, so tests can read an entry that was never
    // written.
    QByteArray contents(const QString& name) const
    {
        QFile file(fileIn(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QString& name, const QByteArray& text) const
    {
        // The folder does not exist at first, so it must be made before a test can plant an entry.
        QDir().mkpath(folder());
        QFile file(fileIn(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString unitFolder() const { return root_.filePath(QStringLiteral("units")); }

    // A unit starting program, and a systemctl that makes and removes the enablement link as
    // the real one does and notes its arguments.
    void installUnit(const QString& program) const
    {
        QDir().mkpath(unitFolder());
        // ExecStart names the program, and the tests vary it to make the unit belong to this
        // program or to another one.
        QFile unit(QDir(unitFolder()).filePath(QStringLiteral("tovplayer.service")));
        ASSERT_TRUE(unit.open(QIODevice::WriteOnly));
        unit.write("[Unit]\nDescription=station\n[Service]\nType=notify\nExecStart=-" + program.toUtf8()
                   + " --quiet\n");
        const QByteArray root = root_.path().toUtf8();
        QFile systemctl(root_.filePath(QStringLiteral("systemctl")));
        ASSERT_TRUE(systemctl.open(QIODevice::WriteOnly));
        systemctl.write("#!/bin/sh\necho \"$@\" >> '" + root + "/systemctl-calls'\n"
                        "link='" + root + "/config/systemd/user/graphical-session.target.wants/tovplayer.service'\n"
                        "case \"$2\" in\n"
                        "  enable) mkdir -p \"${link%/*}\"; ln -sf '" + root + "/units/tovplayer.service' \"$link\";;\n"
                        "  disable) rm -f \"$link\";;\n"
                        "esac\n");
        // Owner-only execute permission is enough for the services to run the script directly.
        systemctl.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Empty when systemctl was never run, since only the script creates the file.
    QByteArray systemctlCalls() const
    {
        QFile calls(root_.filePath(QStringLiteral("systemctl-calls")));
        return calls.open(QIODevice::ReadOnly) ? calls.readAll() : QByteArray();
    }

    // Hidden files and subfolders are included, so comparing two listings shows whether any file
    // appeared or vanished anywhere under the root.
    QStringList everyFileUnderRoot() const
    {
        QStringList files;
        QDirIterator it(root_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

private:
    QTemporaryDir root_;
    // root_ is declared before services_, so it already exists when this lambda builds the places
    // from its paths.
    LinuxSystemServices services_{[this] {
        LinuxPlaces places;
        places.autoStartFolder = folder();
        places.userUnit.unitFolders = {unitFolder()};
        places.userUnit.configFolders = {root_.filePath(QStringLiteral("config/systemd/user"))};
        places.userUnit.systemctl = root_.filePath(QStringLiteral("systemctl"));
        return places;
    }()};
};

// Each of the two known entry names maps to its own file, and setting one never creates the other.
TEST_F(AutoStartFile, EachEntryHasItsOwnCompleteFile)
{
    struct Case {
        QString entry;
        QString file;
        QString otherFile;
    };
    const Case cases[] = {
        {SystemServices::kAutoStartEntry, QStringLiteral("tovplayer.desktop"),
         QStringLiteral("MySoftware.desktop")},
        {SystemServices::kOldAutoStartEntry, QStringLiteral("MySoftware.desktop"),
         QStringLiteral("tovplayer.desktop")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        ASSERT_TRUE(services().setAutoStartValue(c.entry, QStringLiteral("/opt/tovaro/tovplayer")));
        // Only the header must come first; the other lines are checked with contains, so their
        // order is free.
        const QList<QByteArray> lines = contents(c.file).split('\n');
        EXPECT_EQ(lines.value(0), "[Desktop Entry]");
        for (const char* line : {"Type=Application", "Name=Tovaro多媒体定时播放系统",
                                 "Exec=/opt/tovaro/tovplayer", "X-GNOME-Autostart-enabled=true"}) {
            EXPECT_TRUE(lines.contains(line)) << line;
        }
        EXPECT_FALSE(QFile::exists(fileIn(c.otherFile)));
        EXPECT_EQ(services().autoStartValue(c.entry), QStringLiteral("/opt/tovaro/tovplayer"));

        // Setting again overwrites the same file rather than adding a second one.
        ASSERT_TRUE(services().setAutoStartValue(c.entry, QStringLiteral("/usr/local/bin/tovplayer")));
        EXPECT_EQ(services().autoStartValue(c.entry), QStringLiteral("/usr/local/bin/tovplayer"));

        EXPECT_TRUE(services().removeAutoStartValue(c.entry));
        EXPECT_FALSE(QFile::exists(fileIn(c.file)));
        EXPECT_EQ(services().autoStartValue(c.entry), QString());
        EXPECT_TRUE(services().removeAutoStartValue(c.entry)) << "already gone counts as removed";
    }
}

// Removing the older entry must leave the newer entry's file and its value as they were.
TEST_F(AutoStartFile, RemovingOneEntryLeavesTheOther)
{
    ASSERT_TRUE(services().setAutoStartValue(SystemServices::kAutoStartEntry, QStringLiteral("/opt/new")));
    ASSERT_TRUE(services().setAutoStartValue(SystemServices::kOldAutoStartEntry, QStringLiteral("/opt/old")));
    EXPECT_TRUE(services().removeAutoStartValue(SystemServices::kOldAutoStartEntry));
    EXPECT_EQ(services().autoStartValue(SystemServices::kAutoStartEntry), QStringLiteral("/opt/new"));
}

// Only the two known entry names are accepted. A bare file name, a name with .desktop, a relative
// or absolute path and the empty string are all refused, and other.desktop is never read. The file
// listing before and after proves nothing was written or deleted.
TEST_F(AutoStartFile, UnknownEntryNeverBecomesAPath)
{
    write(QStringLiteral("other.desktop"), "[Desktop Entry]\nExec=/bin/other\n");
    const QStringList before = everyFileUnderRoot();
    for (const QString& entry : {QStringLiteral("other"), QStringLiteral("other.desktop"),
                                 QStringLiteral("../escaped"), QStringLiteral("/tmp/absolute"), QString()}) {
        SCOPED_TRACE(entry.toStdString());
        EXPECT_FALSE(services().setAutoStartValue(entry, QStringLiteral("/opt/tovaro/tovplayer")));
        EXPECT_EQ(services().autoStartValue(entry), QString());
        EXPECT_FALSE(services().removeAutoStartValue(entry));
    }
    EXPECT_EQ(everyFileUnderRoot(), before);
}

TEST_F(AutoStartFile, EmptyCommandIsRefused)
{
    // An empty command is refused before anything is written, not even the entry file.
    EXPECT_FALSE(services().setAutoStartValue(SystemServices::kAutoStartEntry, QString()));
    EXPECT_EQ(everyFileUnderRoot(), QStringList());
}

TEST_F(AutoStartFile, ReadsTheEntryFileAsWrittenByOthers)
{
    // Quotes in a hand-written Exec are removed when it is read.
    write(QStringLiteral("tovplayer.desktop"), "[Desktop Entry]\nExec=\"/opt/my tov\"\n");
    EXPECT_EQ(services().autoStartValue(SystemServices::kAutoStartEntry), QStringLiteral("/opt/my tov"));
    write(QStringLiteral("MySoftware.desktop"), "[Desktop Entry]\nHidden=true\nExec=/opt/tov\n");
    EXPECT_EQ(services().autoStartValue(SystemServices::kOldAutoStartEntry), QString());
}

TEST_F(AutoStartFile, AnInstalledUnitOfThisProgramStartsTheStationInsteadOfAnEntry)
{
    // The unit is installed for the very path the services give for the running program, which
    // makes it this program's unit.
    const QString program = services().programPath();
    installUnit(program);
    write(QStringLiteral("tovplayer.desktop"), "[Desktop Entry]\nExec=/opt/earlier/tovplayer\n");

    // Setting the entry enables the unit through systemctl and deletes the older desktop file, so
    // only one start remains. The value is then read back from the unit's link.
    ASSERT_TRUE(services().setAutoStartValue(SystemServices::kAutoStartEntry, program));
    EXPECT_EQ(systemctlCalls(), "--user enable tovplayer.service\n");
    EXPECT_FALSE(QFile::exists(fileIn(QStringLiteral("tovplayer.desktop")))) << "a second copy would start";
    EXPECT_EQ(services().autoStartValue(SystemServices::kAutoStartEntry), program);

    // Removing disables the unit, which deletes the link, so the value reads as empty.
    ASSERT_TRUE(services().removeAutoStartValue(SystemServices::kAutoStartEntry));
    EXPECT_EQ(systemctlCalls(), "--user enable tovplayer.service\n--user disable tovplayer.service\n");
    EXPECT_EQ(services().autoStartValue(SystemServices::kAutoStartEntry), QString());
}

// A unit whose ExecStart names another program is ignored: the desktop file is written and
// systemctl is never run.
TEST_F(AutoStartFile, AUnitOfAnotherProgramLeavesTheEntryInCharge)
{
    installUnit(QStringLiteral("/usr/bin/tovplayer"));
    ASSERT_TRUE(services().setAutoStartValue(SystemServices::kAutoStartEntry, QStringLiteral("/opt/tovaro/tovplayer")));
    EXPECT_EQ(services().autoStartValue(SystemServices::kAutoStartEntry), QStringLiteral("/opt/tovaro/tovplayer"));
    EXPECT_TRUE(QFile::exists(fileIn(QStringLiteral("tovplayer.desktop"))));
    EXPECT_EQ(systemctlCalls(), QByteArray());
}

} // namespace
} // namespace tov::platform
