/*
 * Checks that reading a numbered table through its key table and writing it back reproduces the
 * file byte for byte, including values longer than a cut read keeps and values the typed fields
 * cannot parse. Records are written back either as a whole table through writeTable or section by
 * section through writeKeys. The typed fields each keep both a parsed value() and the original
 * text(), which is what lets text they cannot parse come back unchanged.
 */
#include "schedule/media_task.h"
#include "speech/speech_task.h"
#include "store/record_codec.h"
#include "subtitle/subtitle_record.h"
#include "tests/store/code_page.h"
#include "tests/store/ini_folder.h"

#include <QFileInfo>

#include <functional>
#include <string>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;
using RecordCodec = IniFolder;

// Reads the numbered table of in and writes it whole to out, as a store's rewrite does.
template <typename Record, std::size_t N>
std::function<void(const IniFile&, IniFile&)> tableRewrite(const QString& word, const KeyTable<Record, N>& keys)
{
    // keys is captured by reference, so the key table passed in must outlive the returned
    // function.
    return [word, &keys](const IniFile& in, IniFile& out) {
        // The writeTable result is ignored; any failure shows up as a byte mismatch in the test.
        out.writeTable(numberedTable(word, readNumberedTable(in, word, keys).records, keys));
    };
}

// Reads each numbered section of in and writes it into out key by key, as an editor does.
template <typename Record, std::size_t N>
std::function<void(const IniFile&, IniFile&)> sectionRewrite(const QString& word, const KeyTable<Record, N>& keys)
{
    // Sections are rewritten in the order numberedSections returns them, and each one's keys in
    // the key table's order.
    return [word, &keys](const IniFile& in, IniFile& out) {
        for (const QString& section : numberedSections(in, word))
            out.writeKeys(section, recordEntries(readRecord(in, section, keys), keys));
    };
}

// At 60 characters this is well past the 99 stored bytes the default readString size keeps, so a
// round trip that keeps it shows the values are read whole.
const QString kLongName = QString(60, u'名'); // 120 bytes, more than a cut value keeps
const std::string kLong = kLongName.toStdString();

QByteArray storedFile(const std::string& utf8) { return stored(utf8.c_str()); }

// file is both the input and the expected output, since a round trip must change nothing.
struct RoundTrip {
    const char* what;
    std::function<void(const IniFile&, IniFile&)> rewrite;
    QByteArray file;
};

// Each file's keys in its own order, with values the station wrote and values a hand left.
const RoundTrip kRoundTrips[] = {
    {"media tasks", tableRewrite(u"FileInfo"_s, kMediaTaskKeys),
     storedFile("[FileInfo1]\r\nName=" + kLong + "\r\nTime=9:00:00\r\nDuration=17:30:00\r\nType=50\r\n"
                "Device=每天\r\nRecurrence=循环\r\nRemind=开\r\nIndex=1\r\nIsSongs=0\r\nSongsCtrlStop=1\r\n"
                "[FileInfo2]\r\nName=晚间\r\nTime=25:99\r\nDuration=\r\nType=七十\r\nDevice=周末\r\n"
                "Recurrence=乱序\r\nRemind=on\r\nIndex=02\r\nIsSongs=yes\r\nSongsCtrlStop=\r\n")},
    {"speech tasks", tableRewrite(u"TTS"_s, kSpeechTaskKeys),
     storedFile("[TTS1]\r\nTTS_Name=开门\r\nTTS_TimeStart=08:30:01\r\nTTS_TimeEnd=08:30:01\r\n"
                "TTS_DateStart=2026-01-01\r\nTTS_DateEnd=2026-1-5\r\nTTS_Week=一二三四五\r\nTTS_Interval=0\r\n"
                "TTS_Frequency=2\r\nTTS_BGVolume=10\r\nTTS_Tone=1\r\nTTS_Speaker=VW Hui\r\nTTS_Rate=-3\r\n"
                "TTS_txtVolume=100\r\nTTS_BG_Music=/音乐/" + kLong + ".mp3\r\nTTS_Index=1\r\nTTS_Delay=5\r\n"
                "TTS_Switch=关\r\n"
                "[TTS2]\r\nTTS_Name=手改\r\nTTS_TimeStart=8点\r\nTTS_TimeEnd=\r\nTTS_DateStart=明天\r\n"
                "TTS_DateEnd=\r\nTTS_Week=周一\r\nTTS_Interval=x\r\nTTS_Frequency=\r\nTTS_BGVolume=\r\n"
                "TTS_Tone=是\r\nTTS_Speaker=\r\nTTS_Rate=\r\nTTS_txtVolume=\r\nTTS_BG_Music=\r\nTTS_Index=9\r\n"
                "TTS_Delay=\r\nTTS_Switch=\r\n")},
    {"speech tasks written by the editor", sectionRewrite(u"TTS"_s, kSpeechEditorKeys),
     storedFile("[TTS1]\r\nTTS_Name=开门\r\nTTS_TimeStart=08:30:01\r\nTTS_TimeEnd=09:00:00\r\n"
                "TTS_DateStart=2026-01-01\r\nTTS_DateEnd=2099-12-31\r\nTTS_Week=一二三四五六日\r\n"
                "TTS_Interval=15\r\nTTS_Switch=开\r\nTTS_BGVolume=10\r\nTTS_Tone=0\r\nTTS_Speaker=VW Hui\r\n"
                "TTS_Rate=0\r\nTTS_txtVolume=100\r\nTTS_BG_Music=\r\nTTS_Index=1\r\nTTS_Delay=0\r\n"
                "TTS_Frequency=1\r\n")},
    {"subtitles", tableRewrite(u"Scroll"_s, kSubtitleKeys),
     storedFile("[Scroll1]\r\ncontent=" + kLong + "\r\nstartTime=08:00:00\r\nendTime=08:30:00\r\n"
                "startDate=2026-12-14\r\nendDate=2099-12-31\r\nweek=一二三四五六日\r\nswicth=开\r\n"
                "[Scroll2]\r\ncontent=欢迎光临\r\nstartTime=早上\r\nendTime=\r\nstartDate=\r\n"
                "endDate=2026-13-01\r\nweek=六\r\nswicth=关闭\r\n")},
};

TEST_F(RecordCodec, aTableReadAndWrittenAgainKeepsEveryByte)
{
    for (const RoundTrip& c : kRoundTrips) {
        SCOPED_TRACE(c.what);
        put(u"in.ini"_s, c.file);
        // Each case writes to a file named after its description, so no case starts with an
        // earlier case's output.
        IniFile out = ini(QString::fromLatin1(c.what) + u".ini"_s);
        c.rewrite(ini(u"in.ini"_s), out);
        // The file name is taken back from out.path() because bytes() takes a name inside the
        // fixture folder.
        EXPECT_EQ(bytes(QFileInfo(out.path()).fileName()), c.file);
    }
}

// Typed values read as the station reads them; the text of a value it cannot read stays.
TEST_F(RecordCodec, typedValuesReadAsTheStationReadsThem)
{
    // The first round trip's file gives one record written in the usual form and one left with
    // values edited by hand.
    put(u"song.ini"_s, kRoundTrips[0].file);
    const QList<MediaTask> tasks = readNumberedTable(ini(u"song.ini"_s), u"FileInfo"_s, kMediaTaskKeys).records;
    ASSERT_EQ(tasks.size(), 2);
    const MediaTask& written = tasks[0];
    EXPECT_EQ(written.name, kLongName) << "read whole";
    // "9:00:00" has a one-digit hour and still parses.
    EXPECT_EQ(written.start.value(), QTime(9, 0));
    EXPECT_EQ(written.end.value(), QTime(17, 30));
    // The Type key holds the volume, 50 here.
    EXPECT_EQ(written.volume.value(), 50);
    EXPECT_TRUE(written.days.isDueOn(QDate(2026, 12, 19)));
    EXPECT_TRUE(written.enabled.value());
    EXPECT_FALSE(written.endsAfterItems.value());
    EXPECT_EQ(written.itemLimit.value(), 1);

    // Each unreadable value gives a default value() while text() keeps what the file held, so
    // writing it back restores the same text.
    const MediaTask& edited = tasks[1];
    EXPECT_FALSE(edited.start.value().isValid());
    EXPECT_EQ(edited.start.text(), u"25:99"_s);
    EXPECT_EQ(edited.volume.value(), 0);
    EXPECT_EQ(edited.volume.text(), u"七十"_s);
    EXPECT_FALSE(edited.days.isDueOn(QDate(2026, 12, 19))) << "a rule of no known form is never due";
    EXPECT_FALSE(edited.enabled.value()) << "only 开 switches on";
    EXPECT_EQ(edited.enabled.text(), u"on"_s);
    // "02" parses to 2, but text() keeps the leading zero for the rewrite.
    EXPECT_EQ(edited.number.value(), 2);
    EXPECT_EQ(edited.number.text(), u"02"_s);
    EXPECT_FALSE(edited.endsAfterItems.value()) << "only 1 is set";
}

// Each text helper's output must parse back to the flag it came from.
TEST(StoredValue, writesSwitchesAndFlagsAsTheFilesHoldThem)
{
    EXPECT_EQ(switchText(true), u"开"_s);
    EXPECT_EQ(switchText(false), u"关"_s);
    EXPECT_TRUE(StoredSwitch(switchText(true)).value());
    EXPECT_FALSE(StoredSwitch(switchText(false)).value());
    EXPECT_EQ(flagText(true), u"1"_s);
    EXPECT_EQ(flagText(false), u"0"_s);
    EXPECT_TRUE(StoredFlag(flagText(true)).value());
    EXPECT_FALSE(StoredFlag(flagText(false)).value());
}

} // namespace
} // namespace tov::test
