#include "store/gb18030.h"
#include "store/ini_file.h"
#include "store/memory_writes.h"
#include "store/regular_file.h"
#include "store/text_file.h"
#include "tests/store/ini_folder.h"

#include <QDir>
#include <QStringEncoder>

#include <sys/stat.h>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

class HostileFiles : public IniFolder {
protected:
    ~HostileFiles() override { setReadRefusalListener({}); }

    void listen()
    {
        setReadRefusalListener([this](const QString& path, FileRead::Status status) { refusals.append({path, status}); });
    }

    void makeFifo(const QString& name) const { ASSERT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0); }

    QList<std::pair<QString, FileRead::Status>> refusals;
};

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text, bool mark)
{
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

const QString kTable = u"[FileInfo1]\r\nName=早间音乐\r\nRemind=开\r\n[FileInfo2]\r\nName=午间\r\n"_s;

// Files saved by a modern editor: the first section is found, every value reads, and the
// first write leaves the whole file in GB18030 with the values it had.
TEST_F(HostileFiles, filesSavedAsUtf8OrUtf16ReadWholeAndAreWrittenBackAsGb18030)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with a mark", encoded(QStringConverter::Utf8, kTable, true)},
        {"UTF-8 without a mark", encoded(QStringConverter::Utf8, kTable, false)},
        {"UTF-16 LE with a mark", encoded(QStringConverter::Utf16LE, kTable, true)},
        {"UTF-16 BE with a mark", encoded(QStringConverter::Utf16BE, kTable, true)},
        {"GB18030", gb18030::encode(kTable)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(u"t.ini"_s, c.bytes);
        IniFile file = ini(u"t.ini"_s);
        QStringList names;
        EXPECT_EQ(file.sectionNames(names), 1);
        EXPECT_EQ(names, (QStringList{u"FileInfo1"_s, u"FileInfo2"_s}));
        EXPECT_EQ(file.readString(u"fileinfo1"_s, u"Name"_s), u"早间音乐"_s);
        EXPECT_EQ(file.readString(u"FileInfo1"_s, u"Remind"_s), u"开"_s);

        ASSERT_TRUE(file.writeString(u"FileInfo2"_s, u"Remind"_s, u"关"_s));
        EXPECT_EQ(bytes(u"t.ini"_s),
                  gb18030::encode(u"[FileInfo1]\r\nName=早间音乐\r\nRemind=开\r\n[FileInfo2]\r\nName=午间\r\nRemind=关\r\n"_s));
    }
}

// Bytes that are no GB18030 character survive a rewrite of the table unchanged.
TEST_F(HostileFiles, bytesThatAreNoCharacterSurviveARewrite)
{
    const QByteArray broken[] = {
        QByteArrayLiteral("\xFF"),             // never a lead byte
        QByteArrayLiteral("\xB0"),             // a lead byte at the end of the value
        QByteArrayLiteral("\xB0\x20x"),        // a lead byte before a blank
        QByteArrayLiteral("\x81\x30\x81"),     // a 4-byte character cut short
        QByteArrayLiteral("\xFE\x39\xFE\x39"), // well formed, but names no character
    };
    for (const QByteArray& value : broken) {
        SCOPED_TRACE(value.toHex().constData());
        const QByteArray line = "Name=" + gb18030::encode(u"甲乙"_s) + value + "\r\n";
        put(u"t.ini"_s, "[FileInfo1]\r\n" + line);
        IniFile file = ini(u"t.ini"_s);
        const QString read = file.readWhole(u"FileInfo1"_s, u"Name"_s);

        IniTable table;
        table.addSection(u"FileInfo1"_s).entries.append({u"Name"_s, read});
        table.addSection(u"FileInfo2"_s).entries.append({u"Name"_s, u"新"_s});
        ASSERT_TRUE(file.writeTable(table));
        EXPECT_TRUE(bytes(u"t.ini"_s).startsWith("[FileInfo1]\r\n" + line));
    }
}

// A FIFO (no writer ever comes) or a folder named like a data file reads as nothing at once,
// is never written over, and is told to the listener; so is a file beyond the bound.
TEST_F(HostileFiles, onlyRegularFilesOfABoundedSizeAreRead)
{
    listen();
    makeFifo(u"fifo.ini"_s);
    QDir(path({})).mkdir(u"folder.ini"_s);
    IniFile fifo = ini(u"fifo.ini"_s);
    IniFile folder = ini(u"folder.ini"_s);

    QStringList names;
    EXPECT_EQ(fifo.sectionNames(names), -1);
    EXPECT_EQ(fifo.readString(u"a"_s, u"b"_s), QString());
    EXPECT_FALSE(fifo.writeString(u"a"_s, u"b"_s, u"c"_s));
    EXPECT_EQ(folder.readString(u"a"_s, u"b"_s), QString());
    EXPECT_EQ(readGb18030Text(path(u"fifo.ini"_s)), QString());

    put(u"big.txt"_s, QByteArray(2048, 'x'));
    EXPECT_EQ(readGb18030Text(path(u"big.txt"_s), 1024), QString());
    EXPECT_EQ(readGb18030Text(path(u"big.txt"_s), 4096).size(), 2048);

    const auto refused = [this](const QString& name, FileRead::Status status) {
        return refusals.contains(std::pair{path(name), status});
    };
    EXPECT_TRUE(refused(u"fifo.ini"_s, FileRead::NotRegular));
    EXPECT_TRUE(refused(u"folder.ini"_s, FileRead::NotRegular));
    EXPECT_TRUE(refused(u"big.txt"_s, FileRead::TooLarge));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path(u"fifo.ini"_s)).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced by a file";
}

// While writes are kept in memory the folder stays as it was, yet reads see the writes.
TEST_F(HostileFiles, writesKeptInMemoryLeaveTheFolderAsItWas)
{
    put(u"t.ini"_s, gb18030::encode(kTable));
    put(u"log.txt"_s, "old\r\n");
    {
        const WritesInMemory memory;
        IniFile file = ini(u"t.ini"_s);
        ASSERT_TRUE(file.writeString(u"FileInfo1"_s, u"Remind"_s, u"关"_s));
        ASSERT_TRUE(file.removeSection(u"FileInfo2"_s));
        EXPECT_EQ(file.readString(u"FileInfo1"_s, u"Remind"_s), u"关"_s);
        ASSERT_TRUE(appendGb18030Text(path(u"log.txt"_s), u"新\r\n"_s));
        EXPECT_EQ(readGb18030Text(path(u"log.txt"_s)), u"old\r\n新\r\n"_s);
        ASSERT_TRUE(writeGb18030Text(path(u"new.txt"_s), u"x"_s));
    }
    EXPECT_EQ(bytes(u"t.ini"_s), gb18030::encode(kTable));
    EXPECT_EQ(bytes(u"log.txt"_s), "old\r\n");
    EXPECT_FALSE(QFile::exists(path(u"new.txt"_s)));
    EXPECT_EQ(ini(u"t.ini"_s).readString(u"FileInfo1"_s, u"Remind"_s), u"开"_s);
}

// Tables that are no text, or one runaway line, were read as empty without a word: each is
// told once. No text is never written over; a runaway line is read only as far as the bound.
TEST_F(HostileFiles, tablesThatAreNoTextOrHoldARunawayLineAreTold)
{
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919 + 13) % 256));
    const QByteArray runaway = QByteArray(kMaxLineBytes * 3, 'x');
    const struct {
        const char* what;
        QByteArray bytes;
        FileRead::Status told;
        bool writable;
    } cases[] = {
        {"binary garbage", garbage, FileRead::NotText, false},
        {"UTF-16 without a byte order mark", encoded(QStringConverter::Utf16LE, kTable, false), FileRead::NotText,
         false},
        {"one runaway line", runaway, FileRead::LineTooLong, true},
        {"a runaway value", "[FileInfo1]\r\nName=" + runaway + "\r\nRemind=1\r\n", FileRead::LineTooLong, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        refusals.clear();
        listen();
        const QString name = QString::fromLatin1(c.what) + u".ini"_s;
        put(name, c.bytes);
        IniFile file = ini(name);
        QStringList names;
        file.sectionNames(names);
        EXPECT_LE(file.readWhole(u"FileInfo1"_s, u"Name"_s).size(), kMaxLineBytes);
        EXPECT_EQ(file.writeString(u"FileInfo9"_s, u"Name"_s, u"新"_s), c.writable);
        if (!c.writable)
            EXPECT_EQ(bytes(name), c.bytes);
        ASSERT_FALSE(refusals.isEmpty());
        for (const auto& refusal : refusals)
            EXPECT_EQ(refusal, std::pair(path(name), c.told));
    }
}

} // namespace
} // namespace tov::test
