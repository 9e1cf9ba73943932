/*
 * Tests SubtitleStore loading and saving against the files on disk: numbered Scroll sections load
 * in number order and save renumbered, missing keys take defaults, a save writes the expected
 * encoded bytes, timed mode sorts by start time, the active list follows the master switch, the
 * MOVE/JUMP pair is repaired at load and checked before any save, the ZM_SET and font keys
 * round-trip, removing renumbers, and the content limit counts encoded bytes.
 */
#include "tests/subtitle/subtitle_station.h"

#include "store/gb18030.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

class SubtitleStoreTest : public SubtitleStation {
protected:
    // Contents in the store's in-memory order, which the tests compare with the file's order.
    QStringList contents()
    {
        QStringList out;
        for (const SubtitleRecord& r : parts().store.records())
            out << r.content;
        return out;
    }
};

// Hand-edited tables: gaps, sections beyond the count, empty content. Every subtitle with
// content loads in number order; a save writes them back as Scroll1 … ScrollN.
TEST_F(SubtitleStoreTest, numberedSectionsLoadInOrderAndSaveRenumbered)
{
    const struct {
        const char* what;
        QString table;
        QStringList expected;
    } cases[] = {
        {"a gap", scrollSection(1, {u"甲"_s}) + scrollSection(3, {u"丙"_s}), {u"甲"_s, u"丙"_s}},
        {"beyond the count",
         scrollSection(1, {u"甲"_s}) + scrollSection(2, {u"乙"_s}) + scrollSection(9, {u"壬"_s}),
         {u"甲"_s, u"乙"_s, u"壬"_s}},
        {"an empty content", scrollSection(1, {u""_s}) + scrollSection(2, {u"乙"_s}), {u"乙"_s}},
        {"no first section", scrollSection(2, {u"乙"_s}), {u"乙"_s}},
    };
    // For each case the station is rebuilt so the table is loaded fresh, then saved and read back
    // from disk.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.station.reset();
        // The [Other] section is added to every table; after the save the section list must be
        // exactly Scroll1 to ScrollN, so it is not kept.
        put(kScroll, c.table + u"[Other]\nkey=value\n"_s);
        put(kControl, controlText({}));
        start();
        EXPECT_EQ(contents(), c.expected);

        ASSERT_TRUE(parts().store.save());
        QStringList expectedSections;
        for (qsizetype i = 1; i <= c.expected.size(); ++i)
            expectedSections << u"Scroll"_s + QString::number(i);
        EXPECT_EQ(sections(kScroll), expectedSections);
        for (qsizetype i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(ini(kScroll).readWhole(expectedSections[i], u"content"_s), c.expected[i]);
    }
}

TEST_F(SubtitleStoreTest, aRecordWithOnlyContentTakesTheDefaults)
{
    // No control file is written here; the second section spells WEEK and Swicth in other letter
    // cases.
    put(kScroll, u"[Scroll1]\ncontent=只有内容\n[Scroll2]\ncontent=大写键\nWEEK=六\nSwicth=关\n"_s);
    start();

    ASSERT_EQ(parts().store.records().size(), 2);
    const SubtitleRecord& only = parts().store.records()[0];
    EXPECT_EQ(only.start.text(), u""_s);
    EXPECT_EQ(only.end.text(), u""_s);
    EXPECT_EQ(only.firstDate, u"2026-12-14"_s) << "today at load time";
    EXPECT_EQ(only.lastDate, u"2099-12-31"_s);
    EXPECT_EQ(only.weekdays, u"一二三四五六日"_s);
    EXPECT_EQ(only.enabled.text(), u"开"_s);
    EXPECT_EQ(parts().store.records()[1].weekdays, u"六"_s) << "keys are read in any case";
    EXPECT_EQ(parts().store.records()[1].enabled.text(), u"关"_s);
}

// The bytes of a saved section: the seven keys in order, `week` and `swicth` spelled as the
// old program spells them, in code page 936 with CR LF.
TEST_F(SubtitleStoreTest, aSaveWritesTheOldProgramsBytes)
{
    putRows({{u"欢迎光临"_s, u"09:00:00"_s, u"09:30:00"_s, u"2026-12-01"_s, u"2026-12-31"_s, u"一三五"_s}});
    put(kControl, controlText({}));
    start();
    ASSERT_TRUE(parts().store.save());

    const QByteArray expected = stored("[Scroll1]\r\ncontent=欢迎光临\r\nstartTime=09:00:00\r\nendTime=09:30:00\r\n"
                                       "startDate=2026-12-01\r\nendDate=2026-12-31\r\nweek=一三五\r\nswicth=开\r\n");
    // Trimmed on both sides so only leading or trailing whitespace may differ; every byte between
    // must match.
    EXPECT_EQ(bytes(kScroll).trimmed(), expected.trimmed());
}

TEST_F(SubtitleStoreTest, timedModeSortsByStartListLoopKeepsTheOrder)
{
    // Two rows share 07:00 and one has no start, to show how equal and empty starts sort.
    const QList<Row> rows{{u"晚"_s, u"18:00:00"_s}, {u"早"_s, u"07:00:00"_s}, {u"无时间"_s, u""_s},
                          {u"早二"_s, u"07:00:00"_s}};
    const struct {
        int manner;
        QStringList expected;
    } cases[] = {
        {1, {u"晚"_s, u"早"_s, u"无时间"_s, u"早二"_s}},
        {0, {u"早"_s, u"早二"_s, u"晚"_s, u"无时间"_s}}, // equal starts keep their order
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manner);
        sim.station.reset();
        putRows(rows);
        Settings settings;
        settings.manner = c.manner;
        put(kControl, controlText(settings));
        start();
        // Saving and loading again checks the order as written to disk, not only the order held in
        // memory.
        ASSERT_TRUE(parts().store.save());
        parts().store.load();
        EXPECT_EQ(contents(), c.expected);
    }
}

TEST_F(SubtitleStoreTest, theActiveListHoldsSwitchedOnRecordsWhileTheMasterSwitchIsOn)
{
    const QList<Row> rows{{u"开的"_s}, {u"关的"_s, u"08:10:00"_s, u"08:30:00"_s, u"2026-01-01"_s, u"2099-12-31"_s,
                                        u"一二三四五六日"_s, u"关"_s}};
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        sim.station.reset();
        putRows(rows);
        Settings settings;
        settings.switchOn = on;
        put(kControl, controlText(settings));
        start();
        // The master switch filters only activeList(); records() holds every loaded row either
        // way.
        EXPECT_EQ(parts().store.records().size(), 2) << "the table loads either way";
        const QList<SubtitleRecord> active = parts().store.activeList();
        ASSERT_EQ(active.size(), on ? 1 : 0);
        if (on)
            EXPECT_EQ(active[0].content, u"开的"_s);
    }
}

// The MOVE/JUMP pair as stored, and what the line then does. A fresh installation moves.
TEST_F(SubtitleStoreTest, theModePairIsRepairedAtLoad)
{
    const struct {
        const char* what;
        // An empty value means the control file holds only the checkbox section header and no
        // ZM_SET.
        QString zmSet; // "" : no ZM_SET at all
        QString move;
        int jump;
        int top;
    } cases[] = {
        {"fresh installation", u""_s, u"5"_s, 50, 50},
        {"page mode too fast", u"MOVE=翻页\nJUMP=50\n"_s, u"翻页"_s, 5000, 50},
        {"move mode too slow", u"MOVE=3\nJUMP=5000\n"_s, u"3"_s, 50, 50},
        {"page mode kept", u"MOVE=翻页\nJUMP=8000\nY=300\n"_s, u"翻页"_s, 8000, 300},
        {"move mode kept", u"MOVE=2\nJUMP=30\nY=0\n"_s, u"2"_s, 30, 0},
        {"speed 0", u"MOVE=0\nJUMP=50\n"_s, u"5"_s, 50, 50},
        {"no step time", u"MOVE=4\nJUMP=0\n"_s, u"4"_s, 50, 50},
        {"no MOVE", u"JUMP=20\n"_s, u"5"_s, 20, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.station.reset();
        put(kControl, c.zmSet.isEmpty() ? u"[复选控制]\n"_s : u"[ZM_SET]\n"_s + c.zmSet);
        start();
        const SubtitleSettings& s = parts().store.settings();
        EXPECT_EQ(s.move, c.move);
        EXPECT_EQ(s.jumpMs, c.jump);
        EXPECT_EQ(s.top, c.top);
        EXPECT_TRUE(s.pairValid());
    }
}

TEST_F(SubtitleStoreTest, aSaveWithAWrongPairIsRefusedAndWritesNothing)
{
    putRows({{u"甲"_s}});
    put(kControl, controlText({}));
    start();
    const QByteArray table = bytes(kScroll);
    const QByteArray control = bytes(kControl);

    const struct {
        QString move;
        int jump;
    } refused[] = {{u"翻页"_s, 50}, {u"5"_s, 2000}};
    for (const auto& c : refused) {
        sim.dialogs.clear();
        parts().store.editSettings().move = c.move;
        parts().store.editSettings().jumpMs = c.jump;
        EXPECT_FALSE(parts().store.save());
        EXPECT_EQ(sim.dialogs.messageTexts(), QStringList{u" 左移速度或者跳跃时间有误！"_s});
        // A refused save leaves both files byte for byte as they were.
        EXPECT_EQ(bytes(kScroll), table);
        EXPECT_EQ(bytes(kControl), control);
    }
}

TEST_F(SubtitleStoreTest, aSaveWritesTheSettingsInZmSet)
{
    put(kControl, u"[复选控制]\n滚动文字=1\n"_s);
    start();
    // editSettings() changes the store's settings in memory only; nothing reaches the file until
    // save().
    SubtitleSettings& s = parts().store.editSettings();
    s.mode = SubtitleSettings::Timed;
    s.move = u"翻页"_s;
    s.jumpMs = 3000;
    s.top = 700;
    s.changeMinutes = 5;
    s.hideLogoAndClock = true;
    s.bandShown = true;
    s.bandColor = 65280;
    ASSERT_TRUE(parts().store.save());

    const IniFile control = ini(kControl);
    const auto value = [&](const char* key) { return control.readString(u"ZM_SET"_s, QString::fromLatin1(key)); };
    // Timed mode is written as Manner 0; the band colour goes to ZM_BackColor and the flags are
    // written as 1.
    EXPECT_EQ(value("Manner"), u"0"_s);
    EXPECT_EQ(value("MOVE"), u"翻页"_s);
    EXPECT_EQ(value("JUMP"), u"3000"_s);
    EXPECT_EQ(value("Y"), u"700"_s);
    EXPECT_EQ(value("titleChangeTime"), u"5"_s);
    EXPECT_EQ(value("NoLogoTime"), u"1"_s);
    EXPECT_EQ(value("show_ZM_Backcolor"), u"1"_s);
    EXPECT_EQ(value("ZM_BackColor"), u"65280"_s);
    EXPECT_EQ(control.readString(u"复选控制"_s, u"滚动文字"_s), u"1"_s) << "the rest of the file stays";
}

TEST_F(SubtitleStoreTest, theFontIsStoredAndReadBack)
{
    put(kControl, u"[复选控制]\n滚动文字=1\n"_s);
    start();
    // With no font keys in the control file, the store holds initialFont().
    EXPECT_EQ(parts().store.settings().font, SubtitleSettings::initialFont());

    platform::StoredFont chosen;
    chosen.name = u"黑体"_s;
    chosen.size = 30;
    chosen.bold = true;
    chosen.strikeout = true;
    chosen.color = 65535;
    ASSERT_TRUE(parts().store.saveFont(chosen));
    const QByteArray afterChoice = bytes(kControl);
    // A cancelled choice returns true but writes the same bytes as before.
    ASSERT_TRUE(parts().store.saveFont(std::nullopt)) << "a cancelled choice still saves";
    EXPECT_EQ(bytes(kControl), afterChoice) << "and leaves the font as it was";

    parts().store.load();
    EXPECT_EQ(parts().store.settings().font, chosen);
    // Boolean font keys are stored as the words True and False; italic was never set, so it reads
    // back False.
    EXPECT_EQ(ini(kControl).readString(u"ZM_SET"_s, u"Bold"_s), u"True"_s);
    EXPECT_EQ(ini(kControl).readString(u"ZM_SET"_s, u"Italic"_s), u"False"_s);
}

// A size that cannot be applied leaves the remaining keys unread: the line keeps its colour.
TEST_F(SubtitleStoreTest, aFontKeyThatCannotBeAppliedSkipsTheRest)
{
    // Size is not a number, so the name is applied but the size keeps 42 and the bold and colour
    // keys after it are not read.
    put(kControl, u"[ZM_SET]\nName=楷体\nSize=大\nBold=True\nForeColor=255\n"_s);
    start();
    const platform::StoredFont& font = parts().store.settings().font;
    EXPECT_EQ(font.name, u"楷体"_s);
    EXPECT_EQ(font.size, 42);
    EXPECT_FALSE(font.bold);
    EXPECT_EQ(font.color, SubtitleSettings::initialFont().color);
}

TEST_F(SubtitleStoreTest, removingARecordRenumbersButTheLastOneStays)
{
    putRows({{u"甲"_s}, {u"乙"_s}, {u"丙"_s}});
    put(kControl, controlText({}));
    start();

    // Removing the middle record rewrites the file as Scroll1 and Scroll2 at once.
    EXPECT_TRUE(parts().store.removeRecord(1));
    EXPECT_EQ(contents(), (QStringList{u"甲"_s, u"丙"_s}));
    EXPECT_EQ(sections(kScroll), (QStringList{u"Scroll1"_s, u"Scroll2"_s}));
    EXPECT_TRUE(parts().store.removeRecord(0));
    EXPECT_FALSE(parts().store.removeRecord(0)) << "the only record is not deleted";
    EXPECT_EQ(contents(), QStringList{u"丙"_s});
    EXPECT_EQ(sections(kScroll), QStringList{u"Scroll1"_s});
}

// Fewer than 256 bytes in the files' code page: 127 Chinese characters fit, 128 do not; a
// stored text beyond the old read size still comes back whole.
TEST_F(SubtitleStoreTest, theContentLimitCountsCodePageBytes)
{
    const struct {
        QString content;
        bool fits;
    } cases[] = {
        {QString(127, u'字'), true},
        {QString(128, u'字'), false},
        {QString(255, u'a'), true},
        {QString(256, u'a'), false},
        {QString(126, u'字') + u"ab"_s, true},
        {QString(127, u'字') + u"a"_s, true},
        {QString(127, u'字') + u"ab"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubtitleStore::contentFits(c.content), c.fits) << gb18030::encode(c.content).size();

    // 300 characters make 600 bytes, far over the limit; the limit applies to contentFits(), not
    // to loading.
    const QString longText = QString(300, u'长');
    putRows({{longText}});
    start();
    ASSERT_EQ(parts().store.records().size(), 1);
    EXPECT_EQ(parts().store.records()[0].content, longText);
}

} // namespace
} // namespace tov::test
