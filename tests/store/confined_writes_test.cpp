#include "store/ini_file.h"
#include "store/regular_file.h"
#include "store/text_file.h"
#include "store/write_confinement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// A data folder beside an outside folder, with writes confined to the data folder.
class ConfinedWrites : public ::testing::Test {
protected:
    ConfinedWrites()
    {
        QDir(dir_.path()).mkpath(u"data/real"_s);
        QDir(dir_.path()).mkpath(u"outside"_s);
        setReadRefusalListener([this](const QString& path, FileRead::Status status) {
            if (status == FileRead::LinkedOutside)
                told.append(path);
        });
    }
    ~ConfinedWrites() override { setReadRefusalListener({}); }

    QString data(const QString& name) const { return dir_.filePath(u"data/"_s + name); }
    QString outside(const QString& name) const { return dir_.filePath(u"outside/"_s + name); }

    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void link(const QString& target, const QString& at) { ASSERT_TRUE(QFile::link(target, at)); }

    QStringList told;

private:
    QTemporaryDir dir_;
    WritesConfined confined_{dir_.filePath(u"data"_s)};
};

const QByteArray kTable = "[Holiday]\r\n0Date=2030-01-01\r\n";

using Write = std::function<bool(const QString& path)>;

bool writeKey(const QString& path)
{
    IniFile ini;
    ini.setPath(path);
    return ini.writeString(u"Holiday"_s, u"0Date"_s, u"2031-02-02"_s);
}

bool writeTable(const QString& path)
{
    IniTable table;
    table.addSection(u"Holiday"_s).entries.append({u"0Date"_s, u"2031-02-02"_s});
    IniFile ini;
    ini.setPath(path);
    return ini.writeTable(table);
}

bool writeText(const QString& path) { return writeGb18030Text(path, u"新文稿"_s); }
bool appendLine(const QString& path) { return appendGb18030Text(path, u"消息\r\n"_s); }
bool writeWave(const QString& path) { return writeWholeFile(path, "RIFF"); }

// Every writer of the store, each given a file of the data folder that leads out of it and
// used twice: the outside stays as it was, the station reads its own change back, and the
// link is told once.
TEST_F(ConfinedWrites, noWriteFollowsALinkOutOfTheDataFolder)
{
    const struct {
        const char* what;
        QString name;  // in the data folder, a link to the same name outside
        bool existing; // the outside file is there
        Write write;
        QString readBack; // what the station reads after both writes
    } cases[] = {
        {"a table, one key", u"【DATE】.ini"_s, true, writeKey, u"[Holiday]\r\n0Date=2031-02-02\r\n"_s},
        {"a table, whole", u"【SONG】.ini"_s, true, writeTable, u"[Holiday]\r\n0Date=2031-02-02\r\n"_s},
        {"a speech text", u"早间.txt"_s, true, writeText, u"新文稿"_s},
        {"the play log", u"【PLAYLOG】.txt"_s, true, appendLine,
         u"[Holiday]\r\n0Date=2030-01-01\r\n消息\r\n消息\r\n"_s},
        {"a link to nothing", u"TONE.wav"_s, false, writeWave, u"RIFF"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        const QString target = outside(c.name);
        if (c.existing)
            put(target, kTable);
        link(target, data(c.name));

        EXPECT_TRUE(c.write(data(c.name)));
        EXPECT_TRUE(c.write(data(c.name)));

        EXPECT_EQ(QFile::exists(target), c.existing);
        EXPECT_EQ(bytes(target), c.existing ? kTable : QByteArray());
        EXPECT_TRUE(QFileInfo(data(c.name)).isSymLink());
        EXPECT_EQ(readGb18030Text(data(c.name)), c.readBack);
        EXPECT_EQ(told, QStringList{data(c.name)});
    }
}

// A subfolder of the data folder that is a link out of it: nothing lands outside.
TEST_F(ConfinedWrites, aLinkedSubfolderLeadsOutToo)
{
    link(outside({}), data(u"texts"_s));
    EXPECT_TRUE(writeText(data(u"texts/早间.txt"_s)));
    EXPECT_FALSE(QFile::exists(outside(u"早间.txt"_s)));
    EXPECT_EQ(told, QStringList{data(u"texts/早间.txt"_s)});
}

// Links that stay in the folder are written through, and files of other folders (a backup's)
// are written as asked: neither is told.
TEST_F(ConfinedWrites, linksWithinTheFolderAndOtherFoldersAreWritten)
{
    put(data(u"real/【DATE】.ini"_s), kTable);
    link(data(u"real/【DATE】.ini"_s), data(u"【DATE】.ini"_s));
    put(outside(u"backup.ini"_s), kTable);

    ASSERT_TRUE(writeKey(data(u"【DATE】.ini"_s)));
    ASSERT_TRUE(writeKey(outside(u"backup.ini"_s)));

    EXPECT_EQ(bytes(data(u"real/【DATE】.ini"_s)), "[Holiday]\r\n0Date=2031-02-02\r\n");
    EXPECT_TRUE(QFileInfo(data(u"【DATE】.ini"_s)).isSymLink());
    EXPECT_EQ(bytes(outside(u"backup.ini"_s)), "[Holiday]\r\n0Date=2031-02-02\r\n");
    EXPECT_TRUE(told.isEmpty());
}

} // namespace
} // namespace tov::test
