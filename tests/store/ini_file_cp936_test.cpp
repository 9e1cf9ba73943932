/*
 * Checks IniFile against code page 936 fixture files. It reads values, including a one-byte euro
 * sign and values with blanks around them; it edits an existing file and writes a whole table,
 * comparing the result byte for byte with the stored fixtures; and it writes characters outside
 * the code page, which are expected in their four-byte GB18030 form.
 */
#include "store/ini_file.h"
#include "tests/store/code_page.h"
#include "tests/store/ini_folder.h"

#include <QFile>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// Files as the old program wrote them, in real code page 936 bytes.
class IniFileCodePage936 : public IniFolder {
protected:
    static QByteArray fixture(const char* name)
    {
        // TOV_TEST_DATA names the fixture folder; a missing fixture reads as empty, so the
        // comparison fails instead of stopping the test.
        QFile file(QStringLiteral(TOV_TEST_DATA "/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(IniFileCodePage936, ReadsTheOldProgramsFile)
{
    put("control.ini", fixture("control.cp936.ini"));
    const IniFile file = ini("control.ini");
    const struct {
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {u"复选控制"_s, u"台标LOGO"_s, u"1"_s},
        {u"复选控制"_s, u"音量"_s, u"80"_s},
        {u"复选控制"_s, u"票价"_s, u"€5"_s},
        {u"播放"_s, u"文件"_s, u"D:\\音乐\\歌曲.mp3"_s},
        {u"播放"_s, u"标题"_s, u"  春节 联欢  "_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(file.readWhole(c.section, c.key), c.value);
    }
    // The limit is counted in stored bytes, and "€5" takes two of them in code page 936.
    EXPECT_EQ(file.readString(u"复选控制"_s, u"票价"_s, 3), u"€5"_s); // one byte for the euro, as stored
}

TEST_F(IniFileCodePage936, EditsKeepTheFileCodePage936)
{
    put("control.ini", fixture("control.cp936.ini"));
    IniFile file = ini("control.ini");
    // The key differs from 台标LOGO only in letter case.
    EXPECT_TRUE(file.writeString(u"复选控制"_s, u"台标logo"_s, u"0"_s));
    EXPECT_TRUE(file.writeString(u"复选控制"_s, u"价格"_s, u"€10"_s));
    EXPECT_TRUE(file.writeString(u"播放"_s, u"标题"_s, u"元旦"_s));
    // Adds a section the file did not have, so the edited fixture also fixes where new sections
    // go.
    EXPECT_TRUE(file.writeString(u"新节"_s, u"路径"_s, u"E:\\广告\\片头.mp4"_s));
    EXPECT_EQ(bytes("control.ini"), fixture("control_edited.cp936.ini"));
}

TEST_F(IniFileCodePage936, WriteTableWritesCodePage936)
{
    IniTable table;
    table.addSection(u"复选控制"_s).entries = {{u"台标LOGO"_s, u"1"_s}, {u"票价"_s, u"€5"_s}};
    table.addSection(u"播放"_s).entries = {{u"文件"_s, u"D:\\音乐\\歌曲.mp3"_s}};
    EXPECT_TRUE(ini("table.ini").writeTable(table));
    EXPECT_EQ(bytes("table.ini"), fixture("table.cp936.ini"));
}

TEST_F(IniFileCodePage936, CharactersOutsideItSurviveAsFourBytes)
{
    IniFile file = ini("rare.ini");
    // Neither character exists in code page 936, so stored gives their GB18030 form.
    EXPECT_TRUE(file.writeString(u"a"_s, u"k"_s, u"𠀀ก"_s));
    EXPECT_EQ(bytes("rare.ini"), stored("[a]\r\nk=𠀀ก\r\n"));
}

} // namespace
} // namespace tov::test
