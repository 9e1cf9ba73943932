/*
 * Tests the subtitle editing controller on a station seeded with one row: creating and editing
 * records, refusing empty or over-long content, asking before a duplicate or a sort, and typing
 * the line's top with the unsaved-settings question on close. Each test drives editing() and then
 * checks the store's records, the scroll file on disk, the scripted dialogs and the scheduler's
 * line. SetUp writes both files before start(), so the station loads them when it starts.
 */
#include "tests/subtitle/subtitle_station.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

class SubtitleEditingTest : public SubtitleStation {
protected:
    void SetUp() override
    {
        // The seeded row starts at 09:00, before the 10:00 start of every typed() record, so a
        // created record always sorts after it and is stored as Scroll2.
        putRows({{u"第一条"_s, u"09:00:00"_s, u"09:30:00"_s}});
        // Default Settings: list-loop manner 1, MOVE 5, JUMP 50, top 50, master switch on.
        put(kControl, controlText({}));
        start();
    }
    SubtitleEditing& editing() { return parts().editing; }
    // Only content and weekdays vary; times, date range and the switched-on value are fixed, so
    // two calls with the same content make a duplicate.
    SubtitleRecord typed(const QString& content, const QString& week = u"一二三四五六日"_s) const
    {
        return {content, u"10:00:00"_s, u"10:10:00"_s, u"2026-12-14"_s, u"2099-12-31"_s, week, u"开"_s};
    }
    // Reads the file on disk rather than the in-memory store, so it checks what the last save
    // actually wrote.
    QString storedWeek(int section) const
    {
        return ini(kScroll).readString(u"Scroll"_s + QString::number(section), u"week"_s);
    }
};

// The weekdays ticked for a new subtitle are kept (not replaced by the whole week), and an
// edit keeps them too.
TEST_F(SubtitleEditingTest, aNewSubtitleKeepsItsTickedWeekdays)
{
    ASSERT_TRUE(editing().create(typed(u"周六特价"_s, u"六"_s)));
    EXPECT_EQ(storedWeek(2), u"六"_s);
    EXPECT_EQ(editing().status(), u"已新建字幕，并且已自动按时间排序在列表中"_s);

    // Index 1 is the record created above; stored section numbers are one higher than record
    // indexes.
    editing().beginEdit(1);
    ASSERT_TRUE(editing().finishEdit(typed(u"周六特价"_s, u"六日"_s)));
    EXPECT_EQ(storedWeek(2), u"六日"_s);
    EXPECT_EQ(editing().status(), u"已编辑第2条字幕，并且已自动按时间排序在列表中"_s);
    EXPECT_FALSE(editing().editing());
}

TEST_F(SubtitleEditingTest, newRefusesEmptyAndAsksBeforeADuplicate)
{
    // rows is the record count expected after create(); one means the create was refused or
    // declined.
    const struct {
        const char* what;
        QString content;
        std::optional<bool> answer; // the duplicate question's answer, when asked
        QStringList messages;
        qsizetype rows;
    } cases[] = {
        {"empty", u""_s, {}, {u"字幕内容不能为空"_s}, 1},
        {"duplicate, no", u"第一条"_s, false, {}, 1},
        {"duplicate, yes", u"第一条"_s, true, {}, 2},
        {"too long", QString(128, u'长'), {}, {u"字幕长度超出范围，请重新编辑内容！"_s}, 1},
        {"line breaks", u"一行\n两行"_s, {}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared each case so messageTexts() and shown() hold only this case's dialogs.
        sim.dialogs.clear();
        // Trims back to the seeded row so each case starts from one record, whatever the previous
        // case added.
        while (parts().store.records().size() > 1)
            parts().store.removeRecord(1);
        // The answer is queued before create() so the duplicate question finds it; cases without
        // one expect no question at all.
        if (c.answer)
            sim.dialogs.queueAnswer(*c.answer);
        editing().create(typed(c.content));

        EXPECT_EQ(sim.dialogs.messageTexts(), c.messages);
        const bool asked = !sim.dialogs.shown().isEmpty() && sim.dialogs.shown().first().kind == u"question"_s;
        EXPECT_EQ(asked, c.answer.has_value());
        EXPECT_EQ(parts().store.records().size(), c.rows);
        // The file's section count matching the record count shows that create() saves at once.
        EXPECT_EQ(sections(kScroll).size(), c.rows);
    }
    // The last record is the one left by the line-breaks case, the final case.
    EXPECT_EQ(parts().store.records().last().content, u"一行 两行"_s) << "a stored value holds one line";
}

// 127 Chinese characters (254 bytes) are accepted, 128 (256 bytes) refused and the edit goes on.
TEST_F(SubtitleEditingTest, anEditRefusesContentOfTwoHundredFiftySixBytes)
{
    editing().beginEdit(0);
    // 128 characters of two bytes each make 256 bytes, one past the limit; the edit stays open for
    // another try.
    EXPECT_FALSE(editing().finishEdit(typed(QString(128, u'字'))));
    EXPECT_TRUE(editing().editing());
    EXPECT_EQ(sim.dialogs.messageTexts(), QStringList{u"字幕长度超出范围，请重新编辑内容！"_s});
    EXPECT_FALSE(editing().finishEdit(typed(u""_s))) << "empty content is ignored";
    EXPECT_TRUE(editing().editing());

    // 127 characters make 254 bytes, which fits; the seeded record is Scroll1.
    EXPECT_TRUE(editing().finishEdit(typed(QString(127, u'字'))));
    EXPECT_EQ(ini(kScroll).readWhole(u"Scroll1"_s, u"content"_s), QString(127, u'字'));
}

// Closing with unsaved settings: yes saves them; no keeps what was saved, and the display
// keeps running with it.
TEST_F(SubtitleEditingTest, closingAsksAboutUnsavedSettings)
{
    // The no pass runs first, so its save-nothing check compares against the file as SetUp wrote
    // it.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        const QByteArray before = bytes(kControl);
        const int savedTop = parts().store.settings().top;
        // typeTop returns the text it accepted; the store's top changes without a save, which is
        // what makes the settings dirty.
        EXPECT_EQ(editing().typeTop(u"300"_s), u"300"_s);
        EXPECT_EQ(line().top, 300) << "typing moves the line at once";
        EXPECT_TRUE(editing().settingsDirty());
        sim.dialogs.queueAnswer(yes);
        editing().close();

        EXPECT_EQ(sim.dialogs.shown().last().text, u"设置有改动过，是否保存应用"_s);
        EXPECT_EQ(sim.dialogs.shown().last().title, u"保存提示"_s);
        // Either answer clears the dirty flag, so the next iteration starts clean.
        EXPECT_FALSE(editing().settingsDirty());
        EXPECT_EQ(line().top, yes ? 300 : savedTop);
        EXPECT_EQ(ini(kControl).readString(u"ZM_SET"_s, u"Y"_s), yes ? u"300"_s : QString::number(savedTop));
        if (!yes)
            EXPECT_EQ(bytes(kControl), before);
        EXPECT_TRUE(line().visible) << "the display goes on";
    }
}

TEST_F(SubtitleEditingTest, aTopOutsideTheOverlayBecomesFifty)
{
    // 4097 is one past the highest accepted top, -1 one below the lowest, and abc is not a number;
    // all three fall back to 50.
    for (const char* typedTop : {"4097", "-1", "abc"}) {
        SCOPED_TRACE(typedTop);
        sim.dialogs.clear();
        EXPECT_EQ(editing().typeTop(QString::fromLatin1(typedTop)), u"50"_s);
        EXPECT_EQ(sim.dialogs.messageTexts(), QStringList{u"数值超出"_s});
        EXPECT_EQ(parts().store.settings().top, 50);
    }
    EXPECT_EQ(editing().typeTop(u"4096"_s), u"4096"_s);
}

TEST_F(SubtitleEditingTest, sortingOnStartTimeAsksFirst)
{
    editing().create(typed(u"早"_s));
    // replaceRecord moves the created record's start to 07:00 without re-sorting, so it stays
    // second until askToSort() runs.
    parts().store.replaceRecord(1, {u"早"_s, u"07:00:00"_s, u"07:10:00"_s, u"2026-12-14"_s, u"2099-12-31"_s,
                                    kFullWeek, kSwitchOn});
    for (const bool yes : {false, true}) {
        sim.dialogs.queueAnswer(yes);
        editing().askToSort();
        EXPECT_EQ(sim.dialogs.shown().last().title, u"排序提示"_s);
        // Answering no leaves the seeded row first; yes sorts by start time and the 07:00 record
        // moves ahead of the 09:00 one.
        EXPECT_EQ(parts().store.records().first().content, yes ? u"早"_s : u"第一条"_s);
    }
}

} // namespace
} // namespace tov::test
