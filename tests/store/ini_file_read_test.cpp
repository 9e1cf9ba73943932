/*
 * Checks how IniFile reads files laid down in the stored code page: name lookup, blanks, quotes,
 * comments, line ends, numbers, and cutting by byte size. The test files are written with
 * stored(), which turns the UTF-8 literals into the file's bytes, and each table case gets its own
 * numbered file in the fixture folder so no case sees another's file. readWhole gives the full
 * value, readString cuts it to a byte size, and readInt takes the leading digits.
 */
#include "store/ini_file.h"
#include "tests/store/code_page.h"
#include "tests/store/ini_folder.h"

#include <climits>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

using IniFileRead = IniFolder;

// All fields are UTF-8 literals; an empty value means the read is expected to give an empty
// string.
struct ValueCase {
    const char* what;
    const char* file;
    const char* section;
    const char* key;
    const char* value;
};

// Several cases, going by their descriptions, use characters whose stored bytes include '[', ']'
// or a 0x80 trail byte, so the reader has to decode before it looks for brackets or the euro sign.
// The U+3000 case shows that only ASCII space and tab count as blanks.
const ValueCase kValueCases[] = {
    {"missing section", "[a]\r\nk=1\r\n", "b", "k", ""},
    {"missing key", "[a]\r\nk=1\r\n", "a", "x", ""},
    {"latin names ignore case", "[Setup]\r\nVolume=7\r\n", "sETUP", "VOLUME", "7"},
    {"chinese names with latin letters", "[复选控制]\r\n台标LOGO=1\r\n", "复选控制", "台标logo", "1"},
    {"a shorter chinese name is another section", "[复选控制]\r\n台标LOGO=1\r\n", "复选", "台标LOGO", ""},
    {"names whose bytes hold '[' or ']'", "[指揮中心]\r\n擺放=右\r\n", "指揮中心", "擺放", "右"},
    {"blanks around names and value", "  [ 播放 ]  \r\n \t音量 \t=  8 0 \t\r\n", "播放", "音量", "8 0"},
    {"only spaces and tabs are blanks", "[a]\r\nk=\u3000x\u3000\r\n", "a", "k", "\u3000x\u3000"},
    {"double quotes dropped, blanks inside kept", "[a]\r\nk= \" x \" \r\n", "a", "k", " x "},
    {"single quotes dropped", "[a]\r\nk='x'\r\n", "a", "k", "x"},
    {"only the outer pair of quotes dropped", "[a]\r\nk=\"\"x\"\"\r\n", "a", "k", "\"x\""},
    {"unmatched quotes kept", "[a]\r\nk=\"x'\r\n", "a", "k", "\"x'"},
    {"a lone quote kept", "[a]\r\nk=\"\r\n", "a", "k", "\""},
    {"equals sign inside the value", "[a]\r\nk=a=b\r\n", "a", "k", "a=b"},
    {"first of two equal keys", "[a]\r\nk=1\r\nK=2\r\n", "a", "k", "1"},
    {"first of two equal sections", "[a]\r\nk=1\r\n[b]\r\n[A]\r\nk=2\r\n", "a", "k", "1"},
    {"a comment is no key", "[a]\r\n;k=1\r\nk=2\r\n", "a", "k", "2"},
    {"a key before any section belongs to none", "k=1\r\n[a]\r\n", "a", "k", ""},
    {"LF line ends and no final line break", "[a]\nk=1\n[b]\nk=2", "b", "k", "2"},
    {"windows path", "[播放]\r\n文件=D:\\音乐\\歌曲.mp3\r\n", "播放", "文件", "D:\\音乐\\歌曲.mp3"},
    {"euro sign", "[a]\r\n票价=€5\r\n", "a", "票价", "€5"},
    {"a 0x80 trail byte is no euro sign", "[a]\r\nk=亐€亐\r\n", "a", "k", "亐€亐"},
    {"character outside code page 936", "[a]\r\n字=𠀀\r\n", "a", "字", "𠀀"},
};

TEST_F(IniFileRead, FindsValuesByName)
{
    int n = 0;
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.what);
        // Gives case0.ini, case1.ini and so on, so every case starts with a fresh file.
        const QString name = QStringLiteral("case%1.ini").arg(n++);
        put(name, stored(c.file));
        // Section, key and expected value go through fromUtf8 because the table holds UTF-8
        // literals.
        EXPECT_EQ(ini(name).readWhole(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.value));
    }
}

TEST_F(IniFileRead, NothingToReadGivesEmptyAndZero)
{
    // The file exists and has section a, but the reads ask for key x, so this covers a present
    // section with a missing key.
    put("stored.ini", "[a]\r\nk=\r\n");
    struct Case {
        const char* what;
        IniFile ini;
    };
    // IniFile() has no path at all, unlike the missing-file and missing-folder entries, which have
    // paths that do not resolve.
    const Case cases[] = {
        {"no path", IniFile()},
        {"missing file", ini("missing.ini")},
        {"missing folder", ini("missing/x.ini")},
        {"missing key", ini("stored.ini")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.ini.readWhole("a", "x"), QString());
        EXPECT_EQ(c.ini.readString("a", "x"), QString());
        EXPECT_EQ(c.ini.readInt("a", "x"), 0);
    }
}

// readInt strips blanks and quotes first, then reads ASCII digits up to the first other character:
// "1 2" gives 1 and "\"17\"" gives 17. A leading sign gives 0, and anything past INT_MAX, even 20
// digits, stays at INT_MAX.
TEST_F(IniFileRead, NumbersAreTheLeadingDigits)
{
    const struct {
        const char* stored;
        int number;
    } cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"-5", 0},
        {"+5", 0},
        {"0", 0},
        {"007", 7},
        {" \t42 ", 42},
        {"\"17\"", 17},
        {"1 2", 1},
        {"１２", 0}, // full-width digits are not digits here
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString name = QStringLiteral("number%1.ini").arg(n++);
        // The prefix and the value are converted apart, so each case's value bytes are exactly
        // stored(c.stored).
        put(name, stored("[a]\r\nk=") + stored(c.stored) + "\r\n");
        EXPECT_EQ(ini(name).readInt("a", "k"), c.number);
    }
}

// readString keeps at most size minus one stored bytes and never splits a character. For example,
// "中文字" at size 6 allows 5 bytes: 中文 takes 4, and 字 would make 6, so the result is 中文. A size of 1
// or less gives an empty string.
TEST_F(IniFileRead, ReadStringCutsWholeCharactersToSizeMinusOneBytes)
{
    const QString digits120 = QStringLiteral("0123456789").repeated(12);
    const struct {
        const char* what;
        QString value;
        int size;
        QString cut;
    } cases[] = {
        {"120 bytes at the default size", digits120, 100, digits120.left(99)},
        {"two-byte characters that fit exactly", u"中文"_s, 5, u"中文"_s},
        {"a two-byte character across the cut", u"中文字"_s, 6, u"中文"_s},
        {"a two-byte character across the cut after one byte", u"a中文"_s, 5, u"a中"_s},
        {"a four-byte character across the cut", u"ab𠀀c"_s, 6, u"ab"_s},
        {"a four-byte character that fits", u"ab𠀀c"_s, 7, u"ab𠀀"_s},
        {"a four-byte character of the basic plane", u"xก"_s, 5, u"x"_s},
        {"a four-byte character of the basic plane that fits", u"xก"_s, 6, u"xก"_s},
        {"the euro sign is one byte", u"€€€"_s, 3, u"€€"_s},
        {"size 1", u"abc"_s, 1, QString()},
        {"size 0", u"abc"_s, 0, QString()},
        {"negative size", u"abc"_s, -3, QString()},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("cut%1.ini").arg(n++);
        // Each value goes through UTF-8 and then stored(), so its byte length in the file is what
        // the cut is measured against.
        put(name, stored("[a]\r\nk=") + stored(c.value.toUtf8().constData()) + "\r\n");
        const IniFile file = ini(name);
        EXPECT_EQ(file.readString("a", "k", c.size), c.cut);
        // The same file read whole returns the full value, whatever cut readString applied.
        EXPECT_EQ(file.readWhole("a", "k"), c.value);
    }
}

// The 60 repeated two-byte characters push the path well past the 99 bytes the default size keeps.
TEST_F(IniFileRead, DefaultSizeCutsLongPathsButReadWholeKeepsThem)
{
    const QString path = u"D:\\音乐\\"_s + u"歌"_s.repeated(60) + u".mp3"_s;
    put("long.ini", stored("[播放]\r\n文件=") + stored(path.toUtf8().constData()) + "\r\n");
    const IniFile file = ini("long.ini");
    EXPECT_EQ(file.readWhole(u"播放"_s, u"文件"_s), path);
    const QString cut = file.readString(u"播放"_s, u"文件"_s);
    // Sizes are measured in stored bytes, not QString length, since the cut works on bytes.
    const auto storedSize = [](const QString& text) { return stored(text.toUtf8().constData()).size(); };
    EXPECT_TRUE(path.startsWith(cut));
    EXPECT_LE(storedSize(cut), 99);
    // One more character must go past 99 bytes, which shows the cut keeps as much as fits rather
    // than stopping early.
    EXPECT_GT(storedSize(path.left(cut.size() + 1)), 99);
}

TEST_F(IniFileRead, SpecifyIniDropsSurroundingBlanks)
{
    put("a.ini", "[a]\r\nk=1\r\n");
    IniFile file;
    // setPath drops spaces and tabs at both ends, and path() returns the trimmed path.
    file.setPath(" \t" + path("a.ini") + "\t ");
    EXPECT_EQ(file.path(), path("a.ini"));
    EXPECT_EQ(file.readInt("a", "k"), 1);
}

} // namespace
} // namespace tov::test
