/*
 * Checks that RtfReader::parse turns rich-text bytes into paragraphs of runs, each carrying bold,
 * italic, underline, a point size and an optional colour, and that readFile gives an empty
 * document when the file cannot be read. describe() flattens a document into one string, so each
 * table case compares the whole result at once.
 */
#include "display/rtf_reader.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

using namespace tov;
using namespace Qt::StringLiterals;

namespace {

// One line per document: paragraphs split by " / ", each run as [look]text where the look
// lists b, i, u, the size in points and the colour in hex when set.
QString describe(const RtfDocument& document)
{
    QStringList paragraphs;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        QString line;
        for (const RtfRun& run : paragraph.runs) {
            QString look = QString(run.bold ? "b" : "") + (run.italic ? "i" : "") + (run.underline ? "u" : "");
            // The size is always printed, so the default of 12 points shows in every run.
            look += QString::number(run.pointSize);
            // A negative colour means none was set. Otherwise it is padded to six hex digits, and
            // in the table red 255 prints as 0000ff, so red sits in the lowest byte.
            if (run.color >= 0)
                look += QStringLiteral(" #%1").arg(run.color, 6, 16, QLatin1Char('0'));
            line += QStringLiteral("[%1]%2").arg(look, run.text);
        }
        paragraphs << line;
    }
    return paragraphs.join(QStringLiteral(" / "));
}

struct Case {
    const char* name;
    QByteArray rtf;
    QString expected;
};

TEST(RtfReader, documentsBecomeParagraphsOfRuns)
{
    const Case cases[] = {
        {"plain text and paragraphs", "{\\rtf1 Hello\\par World}", "[12]Hello / [12]World"},
        {"line ends in the file are not text", "{\\rtf1 A\r\nB\\par\r\n}", "[12]AB / "},
        {"a line break starts a new line", "{\\rtf1 A\\line B}", "[12]A / [12]B"},
        {"bold, italic, underline and their 0 forms",
         "{\\rtf1 n\\b b\\i bi\\b0 i\\i0\\ul u\\ul0 n\\ul u\\ulnone n}",
         "[12]n[b12]b[bi12]bi[i12]i[u12]u[12]n[u12]u[12]n"},
        {"sizes in half points", "{\\rtf1\\fs20 ten\\fs48 big\\fs0 kept}", "[10]ten[24]bigkept"},
        {"colour table with its default entry",
         "{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}\\cf1 red\\cf2 blue\\cf0 auto\\cf9 none}",
         "[12 #0000ff]red[12 #ff8000]blue[12]autonone"},
        {"a group gives its look back", "{\\rtf1 a{\\b\\fs40 b}c}", "[12]a[b20]b[12]c"},
        {"plain resets the look", "{\\rtf1\\b\\i\\fs40 x\\plain y}", "[bi20]x[12]y"},
        {"two hex bytes make one code page 936 character", "{\\rtf1 \\'c4\\'e3\\'ba\\'c3!}", u"[12]你好!"_s},
        {"raw code page 936 bytes", "{\\rtf1 \xc4\xe3\xba\xc3}", u"[12]你好"_s},
        {"a lone 0x80 is the euro sign", "{\\rtf1 5\\'80}", u"[12]5€"_s},
        {"unicode skips one fallback character", "{\\rtf1\\uc1 \\u27426?\\u36814?!}", u"[12]欢迎!"_s},
        {"unicode skips a fallback hex byte pair by its count",
         "{\\rtf1\\uc2 \\u20320\\'c4\\'e3x}", u"[12]你x"_s},
        {"uc0 skips nothing", "{\\rtf1\\uc0 \\u65A}", "[12]AA"},
        {"negative unicode values wrap to 16 bits", "{\\rtf1 \\u-3937?}", u"[12]\uF09F"_s},
        {"a surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", u"[12]\U0001F600"_s},
        {"skipped destinations", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}"
                                 "{\\*\\generator G;}{\\pict\\picw1 ffd8}shown}",
         "[12]shown"},
        {"binary data is skipped by its length", "{\\rtf1{\\pict\\bin3 }{x}after}", "[12]after"},
        {"a field shows its result only", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}}", "[12]link"},
        {"escaped symbols", "{\\rtf1 \\{a\\}\\\\\\tab b\\~c}", u"[12]{a}\\\tb\u00A0c"_s},
        {"not a rich-text file", "Hello", ""},
        {"an unclosed document keeps its text", "{\\rtf1 {\\b open", "[b12]open"},
        {"a stray closing brace", "{\\rtf1 a}}b", "[12]ab"},
        {"a control word cut at the end", "{\\rtf1 a\\", "[12]a"},
        {"a hex byte cut at the end", "{\\rtf1 a\\'", "[12]a"},
    };
    // The case name is streamed only when a comparison fails.
    for (const Case& c : cases)
        EXPECT_EQ(describe(RtfReader::parse(c.rtf)), c.expected) << c.name;
}

TEST(RtfReader, plainTextCountsLineBreaks)
{
    // The second paragraph starts bold, but plainText ignores the look and joins paragraphs with a
    // newline.
    const RtfDocument document = RtfReader::parse("{\\rtf1 ab\\par\\b c}");
    EXPECT_EQ(document.plainText(), QStringLiteral("ab\nc"));
    // The count is four: a, b, the newline and c.
    EXPECT_EQ(document.characterCount(), 4);
}

TEST(RtfReader, aFileThatCannotBeReadGivesAnEmptyDocument)
{
    QTemporaryDir dir;
    // A missing file, an empty path and a directory all give an empty document, with no error
    // raised.
    EXPECT_TRUE(RtfReader::readFile(dir.filePath(QStringLiteral("missing.rtf"))).paragraphs.isEmpty());
    EXPECT_TRUE(RtfReader::readFile(QString()).paragraphs.isEmpty());
    EXPECT_TRUE(RtfReader::readFile(dir.path()).paragraphs.isEmpty()) << "a folder";
}

} // namespace
