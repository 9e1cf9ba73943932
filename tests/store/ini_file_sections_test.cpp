/*
 * Checks sectionNames, which fills the list with section names in file order, spelled as stored
 * but without surrounding blanks. It returns the count minus one, so -1 means no sections. Each
 * case starts the list with a leftover entry to show the call replaces the list rather than
 * appending to it.
 */
#include "store/ini_file.h"
#include "tests/store/code_page.h"
#include "tests/store/ini_folder.h"

namespace tov::test {
namespace {

using IniFileSections = IniFolder;

TEST_F(IniFileSections, NamesInFileOrder)
{
    const struct {
        const char* what;
        // For a null entry no file is written, so the read finds the file missing.
        const char* file; // nullptr: no file
        QStringList names;
    } cases[] = {
        {"no file", nullptr, {}},
        {"empty file", "", {}},
        {"only comments and loose keys", "; x\r\nk=1\r\n", {}},
        {"one section", "[复选控制]\r\n台标LOGO=1\r\n", {QStringLiteral("复选控制")}},
        {"file order, as spelled, without blanks", "k=0\r\n[b]\r\n  [ 播放 ] \r\nx=1\r\n[A]\r\n",
         {QStringLiteral("b"), QStringLiteral("播放"), QStringLiteral("A")}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("case%1.ini").arg(n++);
        if (c.file)
            put(name, stored(c.file));
        QStringList names{QStringLiteral("left over")};
        // Three names give 2; a missing, empty or section-less file gives -1.
        EXPECT_EQ(ini(name).sectionNames(names), c.names.size() - 1);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(IniFileSections, NoPathHasNoSections)
{
    QStringList names{QStringLiteral("left over")};
    // With no path the call still clears the list and returns -1.
    EXPECT_EQ(IniFile().sectionNames(names), -1);
    EXPECT_TRUE(names.isEmpty());
}

// The old program's 2020-byte buffer lost the sections past it.
TEST_F(IniFileSections, ManyLongNamesAreAllListed)
{
    QStringList expected;
    QByteArray file;
    // 600 long names make the names' stored bytes far exceed 2020, as the assertion below confirms
    // before the real check.
    for (int i = 0; i < 600; ++i) {
        expected.append(QStringLiteral("节目单第%1号定时播放任务").arg(i));
        file += stored(("[" + expected.last() + "]\r\n名称=x\r\n").toUtf8().constData());
    }
    ASSERT_GT(stored(expected.join(QString()).toUtf8().constData()).size(), 2020);
    put("tasks.ini", file);
    QStringList names;
    // 600 sections give 599, the last index.
    EXPECT_EQ(ini("tasks.ini").sectionNames(names), 599);
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace tov::test
