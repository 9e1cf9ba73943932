/*
 * Checks writeString, removeSection and writeTable by comparing the exact bytes on disk after each
 * call. A write changes only the lines it must: an existing key's value is replaced in place, a
 * new key goes after the section's last key line, and a new section goes at the end. Added lines
 * end in CR LF while the others keep their own line ends. Input that would not read back the same
 * is refused with false and leaves the file's bytes as they were.
 */
#include "store/ini_file.h"
#include "tests/store/code_page.h"
#include "tests/store/ini_folder.h"

#include <string>

namespace tov::test {
namespace {

using IniFileWrite = IniFolder;

// readBack can differ from value because reading strips blanks and one pair of quotes: " 'q' " is
// stored as passed and reads back as q.
struct WriteCase {
    const char* what;
    const char* before; // nullptr: no file yet
    const char* section;
    const char* key;
    const char* value;
    const char* after;
    const char* readBack;
};

// A line without '=' such as "odd line" is not a key, so the new key goes in right after k=1 and
// above it. A key before the first header belongs to no section, so writing k into a gets a new
// line. The LF case shows only the inserted line gets CR LF.
const WriteCase kWriteCases[] = {
    {"creates the file", nullptr, "a", "k", "v", "[a]\r\nk=v\r\n", "v"},
    {"fills an empty file", "", "a", "k", "v", "[a]\r\nk=v\r\n", "v"},
    {"appends a missing section at the end", "[a]\r\nk=1\r\n", "b", "x", "2", "[a]\r\nk=1\r\n[b]\r\nx=2\r\n", "2"},
    {"ends an unfinished last line first", "[a]\r\nk=1", "b", "x", "2", "[a]\r\nk=1\r\n[b]\r\nx=2\r\n", "2"},
    {"appends a key after the section's last key, before blank lines and comments",
     "[a]\r\nk=1\r\nodd line\r\n\r\n; about b\r\n[b]\r\ny=1\r\n", "a", "n", "2",
     "[a]\r\nk=1\r\nn=2\r\nodd line\r\n\r\n; about b\r\n[b]\r\ny=1\r\n", "2"},
    {"a section without keys gets the key under its header", "[a]\r\n\r\n[b]\r\n", "A", "k", "1",
     "[a]\r\nk=1\r\n\r\n[b]\r\n", "1"},
    {"a key on the unfinished last line", "[a]\r\nk=1", "a", "n", "2", "[a]\r\nk=1\r\nn=2\r\n", "2"},
    {"replaces in place, keeping the key's spelling and spacing", "[a]\r\n  Key =old\r\nz = 1 \r\n", "a", "KEY", "new",
     "[a]\r\n  Key =new\r\nz = 1 \r\n", "new"},
    {"replaces only the first of two equal keys", "[a]\r\nk=1\r\nk=2\r\n", "a", "K", "3", "[a]\r\nk=3\r\nk=2\r\n", "3"},
    {"writes into the first of two equal sections", "[a]\r\n[b]\r\n[a]\r\nk=1\r\n", "a", "k", "2",
     "[a]\r\nk=2\r\n[b]\r\n[a]\r\nk=1\r\n", "2"},
    {"chinese names", "[复选控制]\r\n台标LOGO=1\r\n", "复选控制", "台标logo", "0", "[复选控制]\r\n台标LOGO=0\r\n", "0"},
    {"names whose bytes hold '[' or ']'", "[指揮]\r\n擺放=左\r\n[b]\r\n", "指揮", "擺放", "右",
     "[指揮]\r\n擺放=右\r\n[b]\r\n", "右"},
    {"a key before any section is not the section's", "k=1\r\n[a]\r\n", "a", "k", "2", "k=1\r\n[a]\r\nk=2\r\n", "2"},
    {"other lines keep their LF line ends", "[a]\nk=1\n[b]\nx=1\n", "a", "n", "2", "[a]\nk=1\nn=2\r\n[b]\nx=1\n", "2"},
    {"the value is stored as passed", "[a]\r\n", "a", "k", " 'q' ", "[a]\r\nk= 'q' \r\n", "q"},
    {"the names are stored without blanks", "", " a\t", " k ", "v", "[a]\r\nk=v\r\n", "v"},
};

TEST_F(IniFileWrite, WriteStringChangesOnlyWhatItMust)
{
    int n = 0;
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("case%1.ini").arg(n++);
        // A null before leaves the file missing, so writeString must create it.
        if (c.before)
            put(name, stored(c.before));
        IniFile file = ini(name);
        const QString section = QString::fromUtf8(c.section);
        const QString key = QString::fromUtf8(c.key);
        EXPECT_TRUE(file.writeString(section, key, QString::fromUtf8(c.value)));
        EXPECT_EQ(bytes(name), stored(c.after));
        // The value is read back through the same IniFile object, so what it reads after a write
        // has to match the disk.
        EXPECT_EQ(file.readWhole(section, key), QString::fromUtf8(c.readBack));
    }
}

TEST_F(IniFileWrite, UntouchedBytesStayEvenWhenNotCodePage936)
{
    // Bytes that are not valid text in the file's code page must be copied through untouched, both
    // by the in-place replacement in a and by the append to b.
    const QByteArray odd = "\xff\xfe\x81 not text\r\n";
    put("odd.ini", "[a]\r\nk=1\r\n" + odd + "[b]\r\n");
    EXPECT_TRUE(ini("odd.ini").writeString("a", "k", "2"));
    EXPECT_TRUE(ini("odd.ini").writeString("b", "n", "3"));
    EXPECT_EQ(bytes("odd.ini"), "[a]\r\nk=2\r\n" + odd + "[b]\r\nn=3\r\n");
}

// Each case would break the file's line format or be ambiguous on reading: a line break in a value
// or section name, '=' in a key, an empty key or section name, a key starting with ';' or '[', or
// ']' in a section name.
TEST_F(IniFileWrite, RefusesWhatWouldNotReadBack)
{
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"a", "k", "line\r\nbreak"}, {"a", "k", "line\nbreak"}, {"a", "k=x", "v"}, {"a", "", "v"}, {"a", ";k", "v"},
        {"a", "[k", "v"},           {"a]b", "k", "v"},          {"", "k", "v"},   {"a\nb", "k", "v"},
    };
    put("a.ini", "[a]\r\nk=1\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / " + c.value);
        // A fresh IniFile object is used each time, and the file must stay byte for byte as it was
        // after every refusal.
        EXPECT_FALSE(ini("a.ini").writeString(c.section, c.key, c.value));
        EXPECT_EQ(bytes("a.ini"), "[a]\r\nk=1\r\n");
    }
}

TEST_F(IniFileWrite, FailsWithoutPathOrFolder)
{
    EXPECT_FALSE(IniFile().writeString("a", "k", "v"));
    EXPECT_FALSE(ini("missing/x.ini").writeString("a", "k", "v"));
    // A write into a folder that does not exist fails without creating the folder or the file.
    EXPECT_FALSE(QFile::exists(path("missing/x.ini")));
}

// removeSection drops the header and every line up to the next header, including comments and
// blank lines, matching names regardless of case. Every copy of a repeated section goes, lines
// before the first header stay, and a missing section returns true and leaves the bytes, even LF
// ones, unchanged.
TEST_F(IniFileWrite, DelIniSecRemovesTheSectionUpToTheNext)
{
    const struct {
        const char* what;
        const char* before;
        const char* section;
        const char* after;
    } cases[] = {
        {"a middle section with its comments and blank lines", "[a]\r\nk=1\r\n[B]\r\nx=1\r\n; c\r\n\r\n[c]\r\ny=1\r\n",
         "b", "[a]\r\nk=1\r\n[c]\r\ny=1\r\n"},
        {"the last section", "[a]\r\nk=1\r\n[复选控制]\r\n台标LOGO=1", "复选控制", "[a]\r\nk=1\r\n"},
        {"every copy of a repeated section", "[a]\r\n[b]\r\nx=1\r\n[A]\r\ny=2\r\n", "a", "[b]\r\nx=1\r\n"},
        {"lines before the first section stay", "; head\r\n[a]\r\nk=1\r\n", "a", "; head\r\n"},
        {"a missing section leaves the file", "[a]\nk=1", "b", "[a]\nk=1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("case%1.ini").arg(n++);
        put(name, stored(c.before));
        IniFile file = ini(name);
        const QString section = QString::fromUtf8(c.section);
        EXPECT_TRUE(file.removeSection(section));
        EXPECT_EQ(bytes(name), stored(c.after));
        QStringList names;
        // The return value is not checked here; only the listed names matter.
        file.sectionNames(names);
        EXPECT_FALSE(names.contains(section, Qt::CaseInsensitive));
    }
}

TEST_F(IniFileWrite, DelIniSecWithoutFile)
{
    // A missing file has nothing to remove, so the call succeeds and creates nothing, while an
    // IniFile with no path fails.
    EXPECT_TRUE(ini("missing.ini").removeSection("a"));
    EXPECT_FALSE(QFile::exists(path("missing.ini")));
    EXPECT_FALSE(IniFile().removeSection("a"));
}

TEST_F(IniFileWrite, WriteTableReplacesTheWholeFile)
{
    put("t.ini", "[old]\r\nk=1\r\n");
    IniFile file = ini("t.ini");
    ASSERT_EQ(file.readInt("old", "k"), 1);
    IniTable table;
    // Values are written as passed, so " v " keeps its blanks on disk and reads back as "v"; the
    // section with no entries is written as a bare header.
    table.addSection("new").entries = {{"k", " v "}, {"n", "2"}};
    table.addSection("empty");
    EXPECT_TRUE(file.writeTable(table));
    EXPECT_EQ(bytes("t.ini"), "[new]\r\nk= v \r\nn=2\r\n[empty]\r\n");
    // The old section is gone because the whole file is replaced rather than merged.
    EXPECT_EQ(file.readInt("old", "k"), 0);
    EXPECT_EQ(file.readWhole("NEW", "K"), "v");
}

TEST_F(IniFileWrite, WriteTableRefusesWhatWouldNotReadBack)
{
    put("t.ini", "[old]\r\n");
    IniTable breaks;
    breaks.addSection("a").entries = {{"k", "line\r\nbreak"}};
    IniTable badSection;
    badSection.addSection("a]b");
    // One bad entry refuses the whole table, so the file keeps its old bytes.
    for (const IniTable& table : {breaks, badSection}) {
        EXPECT_FALSE(ini("t.ini").writeTable(table));
        EXPECT_EQ(bytes("t.ini"), "[old]\r\n");
    }
    EXPECT_FALSE(IniFile().writeTable(breaks));
}

} // namespace
} // namespace tov::test
