/*
 * Tests the speech task store over a data folder set up by SpeechTaskFolder. Each test writes a
 * speech table with putTable() or text files with put(), calls load(), add(), change(), remove(),
 * setSwitch() or saveAll(), and then compares names(), the table's sections() and single keys read
 * back from disk. Loading repairs what it finds: a broken numbering is rewritten in start order,
 * and missing or out-of-range numbers are written back, while a well-numbered table or the
 * placeholder section is left byte for byte. Content files are named after their task and must be
 * plain file names inside the folder.
 */
#include "tests/speech/speech_task_folder.h"

#include <QRegularExpression>

#include <QSignalSpy>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

class SpeechTaskStoreTest : public SpeechTaskFolder {
protected:
    // Builds a task whose every field holds a value the store accepts, starting and ending at
    // start; only the name and the start vary between tests.
    SpeechTask task(const QString& name, const QString& start) const
    {
        SpeechTask t;
        t.name = name;
        t.start = start;
        t.end = start;
        t.firstDate = u"2026-01-01"_s;
        t.lastDate = u"2026-12-31"_s;
        t.weekdays = u"一二三四五六日"_s;
        t.interval = u"0"_s;
        t.repeats = u"1"_s;
        t.musicVolume = u"10"_s;
        t.tone = u"1"_s;
        t.voice = u"VW Hui"_s;
        t.rate = u"0"_s;
        t.speechVolume = u"100"_s;
        t.maxDelay = u"0"_s;
        t.enabled = u"开"_s;
        return t;
    }
};

TEST_F(SpeechTaskStoreTest, aMissingTableLoadsEmptyAndStaysMissing)
{
    // With no table file, load() still emits loaded once and does not create the file.
    QSignalSpy loaded(&store, &SpeechTaskStore::loaded);
    store.load();

    EXPECT_TRUE(store.tasks().isEmpty());
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_FALSE(QFile::exists(path(SpeechTaskStore::kFileName)));
}

// Whatever the numbering of a hand-edited file, every named task comes back in sections 1 to
// N sorted by start, each TTS_Index its section's number.
TEST_F(SpeechTaskStoreTest, aBrokenNumberingIsRewrittenWithEveryNamedTaskKept)
{
    // Each table breaks the numbering in one way; expected lists the surviving names in their
    // sorted order.
    const struct {
        const char* what;
        QString table;
        QStringList expected;
    } cases[] = {
        {"a gap", ttsSection(1, u"甲"_s, u"09:00:00"_s) + ttsSection(3, u"乙"_s, u"10:00:00"_s), {u"甲"_s, u"乙"_s}},
        {"a name of spaces",
         ttsSection(1, u"甲"_s, u"09:00:00"_s) + ttsSection(2, u"   "_s, u"09:30:00"_s)
             + ttsSection(3, u"乙"_s, u"10:00:00"_s),
         {u"甲"_s, u"乙"_s}},
        {"a section beyond the count", ttsSection(1, u"甲"_s, u"09:00:00"_s) + ttsSection(7, u"乙"_s, u"08:00:00"_s),
         {u"乙"_s, u"甲"_s}},
        {"no first section", ttsSection(2, u"甲"_s, u"09:00:00"_s), {u"甲"_s}},
        {"an index naming another section",
         ttsSection(1, u"甲"_s, u"09:00:00"_s).replace(u"TTS_Index=1"_s, u"TTS_Index=2"_s)
             + ttsSection(2, u"乙"_s, u"10:00:00"_s),
         {u"甲"_s, u"乙"_s}},
        {"two unnamed sections", ttsSection(1, u""_s, u"09:00:00"_s) + ttsSection(2, u""_s, u"10:00:00"_s), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same store reloads every case; an unrelated [Other] section follows the tasks in
        // each table.
        putTable(c.table + u"[Other]\nkey=value\n"_s);
        store.load();

        EXPECT_EQ(names(), c.expected);
        QStringList expectedSections;
        // After the rewrite the sections run from TTS1 to TTSN with no gap.
        for (qsizetype i = 1; i <= c.expected.size(); ++i)
            expectedSections.append(u"TTS"_s + QString::number(i));
        if (c.expected.isEmpty())
            expectedSections = {u"TTS1"_s}; // the placeholder
        EXPECT_EQ(sections(), expectedSections);
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(key(expectedSections[i], u"TTS_Name"_s), c.expected[i]);
            EXPECT_EQ(key(expectedSections[i], u"TTS_Index"_s), QString::number(i + 1));
            // Each task's number field matches its new section.
            EXPECT_EQ(store.tasks()[i].number.text(), QString::number(i + 1));
        }
    }
}

// The editor appends after the others whatever the start, and the placeholder of an empty
// list stays: neither is rewritten.
TEST_F(SpeechTaskStoreTest, aWellNumberedFileOrThePlaceholderIsLeftAsItIs)
{
    // Neither table is rewritten: a gapless but unsorted table keeps its order, and an empty TTS1
    // placeholder stays as it is.
    const struct {
        const char* what;
        QString table;
        QStringList expected;
    } cases[] = {
        {"unsorted tasks", ttsSection(1, u"乙"_s, u"10:00:00"_s) + ttsSection(2, u"甲"_s, u"09:00:00"_s),
         {u"乙"_s, u"甲"_s}},
        {"the placeholder", u"[TTS1]\nTTS_Name=\nTTS_TimeStart=\nTTS_Index=1\n"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putTable(c.table);
        const QByteArray before = bytes(SpeechTaskStore::kFileName);
        store.load();
        EXPECT_EQ(names(), c.expected);
        // Compared as raw bytes, so even the formatting must be untouched.
        EXPECT_EQ(bytes(SpeechTaskStore::kFileName), before);
    }
}

TEST_F(SpeechTaskStoreTest, aMissingFrequencyOrDelayIsAssumedAndWrittenAtOnce)
{
    // The section lacks TTS_Frequency and TTS_Delay; load() assumes 1 and 0 and writes both into
    // the table.
    putTable(u"[TTS1]\nTTS_Name=甲\nTTS_TimeStart=09:00:00\nTTS_Index=1\n"_s);
    store.load();

    ASSERT_EQ(store.tasks().size(), 1);
    EXPECT_EQ(store.tasks()[0].repeats.text(), u"1"_s);
    EXPECT_EQ(store.tasks()[0].maxDelay.text(), u"0"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Frequency"_s), u"1"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Delay"_s), u"0"_s);
}

// A hand-edited number beyond what the editor allows is put back in range at load, written at
// once and logged once; values in range are left alone.
TEST_F(SpeechTaskStoreTest, numbersOutsideTheEditorsRangesAreCorrectedOnLoadAndLoggedOnce)
{
    // The ranges shown: frequency 1 to 10, interval 0 to 1200, delay 0 to 120, rate -7 to 4. 很久
    // reads as 0 and a number too large for any integer becomes the top of its range.
    const struct {
        const char* key;
        const char* stored;
        const char* corrected; // nullptr: left as it is
    } cases[] = {
        {"TTS_Frequency", "1000000", "10"}, {"TTS_Frequency", "0", "1"},   {"TTS_Frequency", "3", nullptr},
        {"TTS_Interval", "99999", "1200"},  {"TTS_Interval", "-5", "0"},   {"TTS_BGVolume", "250", "100"},
        {"TTS_Rate", "-20", "-7"},          {"TTS_Rate", "9", "4"},        {"TTS_Rate", "-7", nullptr},
        {"TTS_txtVolume", "0", "1"},        {"TTS_Delay", "500", "120"},   {"TTS_Delay", "很久", "0"},
        {"TTS_Frequency", "99999999999999999999", "10"},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        SCOPED_TRACE(key.toStdString() + "=" + c.stored);
        QString section = ttsSection(1, u"甲"_s, u"09:00:00"_s);
        // Replaces the whole line of the key under test inside an otherwise valid section.
        section.replace(QRegularExpression(u"\n"_s + key + u"=[^\n]*"_s), u"\n"_s + key + u"="_s + QString::fromUtf8(c.stored));
        putTable(section);
        // The log is cleared for each case, so its line count belongs to that case alone.
        log.clear();
        // The second load finds the corrected value already on disk, so the correction is logged
        // only once.
        store.load();
        store.load();

        const QString expected = QString::fromUtf8(c.corrected ? c.corrected : c.stored);
        EXPECT_EQ(this->key(u"TTS1"_s, key), expected);
        ASSERT_EQ(store.tasks().size(), 1);
        // Counts log lines as newlines plus one, or zero for an empty log.
        const int lines = log.text().isEmpty() ? 0 : int(log.text().count(u'\n')) + 1;
        EXPECT_EQ(lines, c.corrected ? 1 : 0) << log.text().toStdString();
    }
}

// A text beyond the bound is not read (and the refusal is the store's to log).
TEST_F(SpeechTaskStoreTest, aTextLargerThanTheBoundReadsEmpty)
{
    // One character over kMaxTextBytes makes readContent() return empty; a short text then reads
    // back whole.
    put(u"甲.ini"_s, QString(SpeechTaskStore::kMaxTextBytes + 1, u'a'));
    EXPECT_EQ(store.readContent(u"甲"_s), QString());
    put(u"甲.ini"_s, u"请注意"_s);
    EXPECT_EQ(store.readContent(u"甲"_s), u"请注意"_s);
}

// Values are cut at 99 bytes like the old reader; a background path is used whole.
TEST_F(SpeechTaskStoreTest, theBackgroundPathIsReadWholeAndOtherValuesCut)
{
    // A background path well over 99 characters is read whole, while a 120-character voice is cut
    // to 99.
    const QString longPath = u"/音乐/"_s + QString(120, u'a') + u".mp3"_s;
    putTable(ttsSection(1, u"甲"_s, u"09:00:00"_s)
                 .replace(u"TTS_BG_Music="_s, u"TTS_BG_Music="_s + longPath)
                 .replace(u"TTS_Speaker=VW Hui"_s, u"TTS_Speaker="_s + QString(120, u'v')));
    store.load();

    ASSERT_EQ(store.tasks().size(), 1);
    EXPECT_EQ(store.tasks()[0].music, longPath);
    EXPECT_EQ(store.tasks()[0].voice, QString(99, u'v'));
}

// Tasks of one minute are ordered by the priority digit in their seconds; equal starts keep
// their order, and a start that cannot be read goes last.
TEST_F(SpeechTaskStoreTest, saveAllSortsByStartSecondsIncluded)
{
    // The starts are 08:30:02 twice, 08:30:00, 8:29:59 without a leading zero, and the unreadable
    // 八点半.
    putTable(ttsSection(1, u"二号"_s, u"08:30:02"_s) + ttsSection(2, u"坏"_s, u"八点半"_s)
             + ttsSection(3, u"零号"_s, u"08:30:00"_s) + ttsSection(4, u"先"_s, u"08:30:02"_s)
             + ttsSection(5, u"早"_s, u"8:29:59"_s));
    store.load();
    ASSERT_TRUE(store.saveAll());

    // 零号 comes before 二号 by its seconds, 二号 stays before 先 because their starts are equal, and 坏
    // goes last because its start cannot be read.
    const QStringList expected{u"早"_s, u"零号"_s, u"二号"_s, u"先"_s, u"坏"_s};
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(sections(), (QStringList{u"TTS1"_s, u"TTS2"_s, u"TTS3"_s, u"TTS4"_s, u"TTS5"_s}));
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(key(u"TTS"_s + QString::number(i + 1), u"TTS_Name"_s), expected[i]);
}

TEST_F(SpeechTaskStoreTest, deletingTheOnlyTaskLeavesThePlaceholderAndRemovesItsText)
{
    putTable(ttsSection(1, u"甲"_s, u"09:00:00"_s));
    put(u"甲.ini"_s, u"早上好\n"_s);
    store.load();

    // remove() takes the section number.
    store.remove(1);

    EXPECT_TRUE(store.tasks().isEmpty());
    EXPECT_FALSE(QFile::exists(path(u"甲.ini"_s)));
    EXPECT_EQ(sections(), QStringList{u"TTS1"_s});
    // Every key of the placeholder reads empty except TTS_Index, which reads 1.
    for (const RecordKey<SpeechTask>& k : kSpeechTaskKeys)
        EXPECT_EQ(key(u"TTS1"_s, k.key), k.key == QLatin1String("TTS_Index") ? u"1"_s : QString()) << k.key.data();
}

TEST_F(SpeechTaskStoreTest, deletingATaskRenumbersTheOthers)
{
    putTable(ttsSection(1, u"甲"_s, u"09:00:00"_s) + ttsSection(2, u"乙"_s, u"10:00:00"_s)
             + ttsSection(3, u"丙"_s, u"11:00:00"_s));
    put(u"乙.ini"_s, u"午间\n"_s);
    put(u"丙.ini"_s, u"下午\n"_s);
    store.load();

    // Removing section 2 moves 丙 from TTS3 to TTS2 with TTS_Index 2; only 乙's text file is
    // deleted.
    store.remove(2);

    EXPECT_EQ(names(), (QStringList{u"甲"_s, u"丙"_s}));
    EXPECT_EQ(key(u"TTS2"_s, u"TTS_Name"_s), u"丙"_s);
    EXPECT_EQ(key(u"TTS2"_s, u"TTS_Index"_s), u"2"_s);
    EXPECT_FALSE(QFile::exists(path(u"乙.ini"_s)));
    EXPECT_TRUE(QFile::exists(path(u"丙.ini"_s)));
}

TEST_F(SpeechTaskStoreTest, addWritesTheTextThenTheKeysIntoTheNextFreeSection)
{
    // A hand-made gap: the count + 1 is TTS3, which holds a task already.
    putTable(ttsSection(1, u"甲"_s, u"09:00:00"_s) + ttsSection(3, u"乙"_s, u"10:00:00"_s));

    // The name and the text come in with outer spaces. The name is stored trimmed, and the text
    // loses its outer spaces and its blank lines.
    const int number = store.add(task(u" 新任务 "_s, u"12:00:05"_s), u"  第一行\n第二行  \n\n"_s);

    // Two tasks plus one gives TTS3, but TTS3 is taken, so the task goes into the next free
    // section, 4.
    EXPECT_EQ(number, 4);
    EXPECT_EQ(key(u"TTS3"_s, u"TTS_Name"_s), u"乙"_s);
    EXPECT_EQ(key(u"TTS4"_s, u"TTS_Index"_s), u"4"_s);
    EXPECT_EQ(key(u"TTS4"_s, u"TTS_TimeStart"_s), u"12:00:05"_s);
    // Every line of the text file ends in CR LF, the last one included.
    EXPECT_EQ(bytes(u"新任务.ini"_s), stored("第一行\r\n第二行\r\n"));
    EXPECT_EQ(store.readContent(u"新任务"_s), u"第一行\n第二行"_s);

    // Reloading keeps all three tasks, sorted by start.
    store.load();
    EXPECT_EQ(names(), (QStringList{u"甲"_s, u"乙"_s, u"新任务"_s}));
}

TEST_F(SpeechTaskStoreTest, changeTakesOutEmptyLinesAndReplacesTheOldText)
{
    putTable(ttsSection(1, u"旧名"_s, u"09:00:00"_s));
    put(u"旧名.ini"_s, u"旧内容\n"_s);
    store.load();

    // Each case saves the renamed task again; blank lines in either line-end style are dropped,
    // and each remaining line ends in CR LF.
    const struct {
        QString text;
        QByteArray file;
    } cases[] = {
        {u"A\r\n\r\nB"_s, "A\r\nB\r\n"},
        {u"A\n\nB"_s, "A\r\nB\r\n"},
        {u"A\r\n\r\n\r\nB\r\nC"_s, "A\r\nB\r\nC\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // change() takes the section number and the old name, whose text file it replaces.
        ASSERT_TRUE(store.change(1, u"旧名"_s, task(u"新名"_s, u"09:00:00"_s), c.text));
        EXPECT_EQ(bytes(u"新名.ini"_s), c.file);
    }
    // After the rename the old name's text file is gone.
    EXPECT_FALSE(QFile::exists(path(u"旧名.ini"_s)));
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Name"_s), u"新名"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Index"_s), u"1"_s);
}

// Names and texts outside code page 936 survive the file and the table.
TEST_F(SpeechTaskStoreTest, aGb18030NameAndTextComeBackUnchanged)
{
    // 𠀀 and 𠀾 lie outside code page 936, so only the wider GB 18030 set can hold them.
    const QString name = u"𠀀广播"_s;
    const QString text = u"欢迎光临𠀾，请慢走"_s;
    // add() returns the new section number, 1 in an empty folder.
    ASSERT_EQ(store.add(task(name, u"09:00:00"_s), text), 1);
    EXPECT_EQ(bytes(name + u".ini"_s), stored("欢迎光临𠀾，请慢走\r\n"));

    store.load();
    EXPECT_EQ(names(), QStringList{name});
    EXPECT_EQ(store.readContent(name), text);
}

// A name that is no plain file name of the folder would read or write a file elsewhere, or
// overwrite one of the station's tables.
TEST_F(SpeechTaskStoreTest, aContentFileNameOutsideTheFolderIsRefused)
{
    // A songs table, to prove that a content name never overwrites it.
    put(u"【SONG】.ini"_s, u"[FileInfo1]\nName=甲\n"_s);
    const QByteArray songs = bytes(u"【SONG】.ini"_s);
    // Each name holds a path separator, a parent reference, a control character, the songs table's
    // own base name or only spaces.
    for (const QString& name : {u"../外面"_s, u"子/目录"_s, u".."_s, u"a\\b"_s, u"响\a铃"_s, u"【SONG】"_s, u"   "_s}) {
        SCOPED_TRACE(name.toStdString());
        // add() returns 0 for a refused name.
        EXPECT_EQ(store.add(task(name, u"09:00:00"_s), u"内容"_s), 0);
        EXPECT_TRUE(store.readContent(name).isEmpty());
    }
    // Nothing is written: no speech table, and no plain file in root.
    EXPECT_FALSE(QFile::exists(path(SpeechTaskStore::kFileName)));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
    EXPECT_EQ(bytes(u"【SONG】.ini"_s), songs);
    // change() refuses the same kind of name.
    EXPECT_FALSE(store.change(1, u"甲"_s, task(u"../外面"_s, u"09:00:00"_s), u"内容"_s));
}

TEST_F(SpeechTaskStoreTest, switchWritesTheStateOfAnExistingTaskOnly)
{
    putTable(ttsSection(1, u"甲"_s, u"09:00:00"_s));
    store.load();

    store.setSwitch(1, false);
    EXPECT_EQ(store.tasks()[0].enabled.text(), u"关"_s);
    store.setSwitch(1, true);
    EXPECT_EQ(store.tasks()[0].enabled.text(), u"开"_s);
    // A number with no section writes nothing, so no TTS5 appears.
    store.setSwitch(5, false);
    EXPECT_EQ(sections(), QStringList{u"TTS1"_s});
}

} // namespace
} // namespace tov::test
