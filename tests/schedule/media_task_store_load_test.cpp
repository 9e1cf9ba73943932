/*
 * Checks how MediaTaskStore::load reads the task table the old program and its operators wrote:
 * which files it leaves byte for byte, when it rewrites them into sections 1 to N sorted by start,
 * how it corrects values outside the editor's ranges, and which tasks reach todayList. Each test
 * writes the table with putTable, often through tableText, loads it, then compares keys read back
 * from the file with the store's rows() and todayList(). Working hours come from the fixture's
 * workStart and workEnd, which the store reads through a predicate on every load.
 */
#include "tests/schedule/media_task_folder.h"

#include <QSignalSpy>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

class MediaTaskStoreLoad : public MediaTaskFolder {};

// The four values a case varies for one section; taskSection fills the other keys.
struct StoredSection {
    QString section;
    QString name;
    QString time;
    QString index;
};

// Sections are joined in list order, which becomes their order in the file.
QString tableText(const QList<StoredSection>& stored)
{
    QString text;
    for (const StoredSection& s : stored)
        text += taskSection(s.section, s.name, s.time, s.index);
    return text;
}

// Whatever the numbering of a hand-edited file, every named task comes back in sections 1 to
// N sorted by start, each Index its section's number.
TEST_F(MediaTaskStoreLoad, aBrokenNumberingIsRewrittenWithEveryTaskKept)
{
    // Each case lists the sections as stored and the names expected in FileInfo1 upwards after one
    // load.
    const struct {
        const char* what;
        QList<StoredSection> stored;
        QStringList expected;
    } cases[] = {
        {"a gap",
         {{u"FileInfo1"_s, u"乙"_s, u"10:00:00"_s, u"1"_s},
          {u"FileInfo2"_s, u"甲"_s, u"09:00:00"_s, u"2"_s},
          {u"FileInfo4"_s, u"丙"_s, u"11:00:00"_s, u"4"_s}},
         {u"甲"_s, u"乙"_s, u"丙"_s}},
        {"a section far beyond the count",
         {{u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u"1"_s},
          {u"FileInfo2"_s, u"乙"_s, u"10:00:00"_s, u"2"_s},
          {u"FileInfo9"_s, u"丙"_s, u"08:00:00"_s, u"9"_s}},
         {u"丙"_s, u"甲"_s, u"乙"_s}},
        {"no first section",
         {{u"FileInfo2"_s, u"甲"_s, u"09:00:00"_s, u"2"_s}, {u"FileInfo3"_s, u"乙"_s, u"10:00:00"_s, u"3"_s}},
         {u"甲"_s, u"乙"_s}},
        {"an unnamed section between tasks",
         {{u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u"1"_s},
          {u"FileInfo2"_s, u""_s, u"09:30:00"_s, u"2"_s},
          {u"FileInfo3"_s, u"乙"_s, u"10:00:00"_s, u"3"_s}},
         {u"甲"_s, u"乙"_s}},
        {"an Index that names another section",
         {{u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u"5"_s}, {u"FileInfo2"_s, u"乙"_s, u"10:00:00"_s, u"2"_s}},
         {u"甲"_s, u"乙"_s}},
        {"an empty Index",
         {{u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u""_s}, {u"FileInfo2"_s, u"乙"_s, u"10:00:00"_s, u"2"_s}},
         {u"甲"_s, u"乙"_s}},
        {"numbers of any length, read as numbers (equal starts keep that order)",
         {{u"FileInfo10"_s, u"丙"_s, u"09:00:00"_s, u"10"_s},
          {u"FileInfo99999999999999999999"_s, u"丁"_s, u"09:00:00"_s, u"1"_s},
          {u"FileInfo9"_s, u"乙"_s, u"09:00:00"_s, u"9"_s},
          {u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u"1"_s}},
         {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case also carries a section that is no task, which the expected list of sections
        // below leaves out.
        putTable(tableText(c.stored) + u"[Other]\nkey=value\n"_s);
        // A single load must already leave the file renumbered and sorted.
        store().load(false);

        QStringList expectedSections;
        for (qsizetype i = 1; i <= c.expected.size(); ++i)
            expectedSections.append(u"FileInfo"_s + QString::number(i));
        EXPECT_EQ(sections(), expectedSections);
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(key(expectedSections[i], u"Name"_s), c.expected[i]);
            EXPECT_EQ(key(expectedSections[i], u"Index"_s), QString::number(i + 1));
        }
        EXPECT_EQ(names(store().rows()), c.expected);
        // Everything is due: todayList must carry the Index each task has now.
        EXPECT_EQ(store().todayList(), store().rows());
    }
}

// The editor appends a new task after the others, whatever its start: such a file is left
// byte for byte, and the counts a file may lack are shown with their defaults only.
// A hand-edited volume or item count beyond the editor's range is put back in range at load,
// written at once and logged once; a name longer than the limit is kept whole in the table.
TEST_F(MediaTaskStoreLoad, valuesOutsideTheEditorsRangesAreCorrectedAndLongNamesKeptWhole)
{
    // Type is held to 0 to 100 with 50 for text that is no number, and SongsCtrlStop to 1 to 12;
    // values already inside stay untouched.
    const struct {
        const char* key;
        const char* stored;
        const char* corrected; // nullptr: left as it is
    } cases[] = {
        {"Type", "1000000", "100"}, {"Type", "-4", "0"},   {"Type", "响亮", "50"}, {"Type", "80", nullptr},
        {"SongsCtrlStop", "99", "12"}, {"SongsCtrlStop", "0", "1"}, {"SongsCtrlStop", "12", nullptr},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        SCOPED_TRACE(key.toStdString() + "=" + c.stored);
        QString section = taskSection(u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u"1"_s);
        // Finds the key's line by its preceding newline; the + 1 steps past that newline so at
        // points at the key itself.
        const qsizetype at = section.indexOf(u"\n"_s + key + u"="_s) + 1;
        // Replaces the line up to its next newline, so "Type=60" becomes "Type=1000000" in the
        // first case.
        section.replace(at, section.indexOf(u'\n', at) - at, key + u"="_s + QString::fromUtf8(c.stored));
        putTable(section);
        log.clear();
        store().load(false);
        // The second load must find nothing left to correct, so a correction is logged only once.
        store().load(false);

        EXPECT_EQ(this->key(u"FileInfo1"_s, key), QString::fromUtf8(c.corrected ? c.corrected : c.stored));
        // Lines are counted as newlines plus one, and zero for an empty log.
        const int lines = log.text().isEmpty() ? 0 : int(log.text().count(u'\n')) + 1;
        EXPECT_EQ(lines, c.corrected ? 1 : 0) << log.text().toStdString();
    }

    // Sixty characters, longer than the limit named in the comment above.
    const QString longName = QString(60, u'长');
    putTable(taskSection(u"FileInfo1"_s, longName, u"09:00:00"_s, u"1"_s));
    store().load(true);
    ASSERT_EQ(store().rows().size(), 1);
    EXPECT_EQ(store().rows()[0].name, longName);
    EXPECT_EQ(key(u"FileInfo1"_s, u"Name"_s), longName) << "a rewrite keeps the name whole";
}

TEST_F(MediaTaskStoreLoad, aWellNumberedFileIsLeftAsItIs)
{
    // 乙 at 10:00 comes before 甲 at 09:00, and section 2 lacks the last two keys, yet neither is
    // changed on disk.
    putTable(taskSection(u"FileInfo1"_s, u"乙"_s, u"10:00:00"_s, u"1"_s)
             + u"[FileInfo2]\nName=甲\nTime=09:00:00\nDuration=09:30:00\nType=40\nDevice=每天\n"
               u"Recurrence=顺序\nRemind=开\nIndex=2\n"_s);
    const QByteArray before = bytes(MediaTaskStore::kFileName);

    store().load(false);

    EXPECT_EQ(bytes(MediaTaskStore::kFileName), before);
    ASSERT_EQ(names(store().rows()), (QStringList{u"乙"_s, u"甲"_s}));
    // The keys section 2 lacks are shown as 0 and 1 while the file keeps its bytes.
    EXPECT_EQ(store().rows()[1].endsAfterItems.text(), u"0"_s);
    EXPECT_EQ(store().rows()[1].itemLimit.text(), u"1"_s);
}

TEST_F(MediaTaskStoreLoad, aMissingTableLoadsEmptyAndStaysMissing)
{
    QSignalSpy loaded(&store(), &MediaTaskStore::loaded);
    store().load(false);

    EXPECT_TRUE(store().rows().isEmpty());
    EXPECT_TRUE(store().todayList().isEmpty());
    // A load with no table must not create one.
    EXPECT_FALSE(QFile::exists(path(MediaTaskStore::kFileName)));
    EXPECT_EQ(loaded.count(), 1);
}

// Starts that cannot be read go after all others, in their order; equal starts keep theirs.
TEST_F(MediaTaskStoreLoad, aRewriteSortsByStartTime)
{
    // Starts include text, an empty value and 24:00:00, none of them readable; 9:00:00 without a
    // leading zero and 08:30 without seconds are read.
    QList<StoredSection> stored = {
        {u"FileInfo1"_s, u"甲"_s, u"10:00:00"_s, u"1"_s}, {u"FileInfo2"_s, u"乙"_s, u"十点"_s, u"2"_s},
        {u"FileInfo3"_s, u"丙"_s, u"9:00:00"_s, u"3"_s},  {u"FileInfo4"_s, u"丁"_s, u"09:00:00"_s, u"4"_s},
        {u"FileInfo5"_s, u"戊"_s, u""_s, u"5"_s},         {u"FileInfo6"_s, u"己"_s, u"08:30"_s, u"6"_s},
        {u"FileInfo7"_s, u"庚"_s, u"23:59:59"_s, u"7"_s}, {u"FileInfo8"_s, u"辛"_s, u"24:00:00"_s, u"8"_s},
    };
    // Enough equal starts that a sort which does not keep their order shows it.
    QStringList noon;
    // Thirty tasks all at 12:00 in sections 9 to 38, which must come out in that order.
    for (int i = 1; i <= 30; ++i) {
        noon.append(u"午%1"_s.arg(i));
        stored.append({u"FileInfo%1"_s.arg(8 + i), noon.last(), u"12:00:00"_s, QString::number(8 + i)});
    }
    putTable(tableText(stored));

    store().load(true);

    // 己 at 08:30 leads, 丙 and 丁 tie at 09:00 in stored order, and the three unreadable starts
    // trail in stored order.
    const QStringList expected = QStringList{u"己"_s, u"丙"_s, u"丁"_s, u"甲"_s} + noon
        + QStringList{u"庚"_s, u"乙"_s, u"戊"_s, u"辛"_s};
    EXPECT_EQ(names(store().rows()), expected);
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(key(u"FileInfo"_s + QString::number(i + 1), u"Name"_s), expected[i]);
    // A start that cannot be read never plays.
    EXPECT_EQ(names(store().todayList()), expected.first(expected.size() - 3));
}

TEST_F(MediaTaskStoreLoad, todayListHoldsTheSwitchedOnTasksDueNowThatStartInWorkingHours)
{
    const struct {
        QString name;
        QString time;
        QString device;
        QString remind;
        // Both bounds count as inside: 09:00:00 and 17:30:00 are due, 08:59:59 and 17:30:01 are
        // not.
        bool dueWithHours; // working hours 09:00:00 to 17:30:00
        bool dueAllDay;
    } cases[] = {
        {u"甲"_s, u"09:00:00"_s, u"每天"_s, u"开"_s, true, true},
        {u"乙"_s, u"17:30:00"_s, u"一三五"_s, u"开"_s, true, true},
        {u"丙"_s, u"08:59:59"_s, u"每天"_s, u"开"_s, false, true}, // ends at 23:00, inside the hours
        {u"丁"_s, u"17:30:01"_s, u"每天"_s, u"开"_s, false, true},
        {u"戊"_s, u"10:00:00"_s, u"每天"_s, u"关"_s, false, false},
        {u"己"_s, u"10:00:00"_s, u"二四"_s, u"开"_s, false, false},
        {u"庚"_s, u"10:00:00"_s, u"指定 2026-12-14"_s, u"开"_s, true, true},
        {u"辛"_s, u"10:00:00"_s, u"指定 2026-12-15"_s, u"开"_s, false, false},
        {u"壬"_s, u"10:00:00"_s, u""_s, u"开"_s, false, false},
        {u"癸"_s, u"10:00:00"_s, u"每天"_s, u""_s, false, false},
    };
    QString text;
    QStringList all, withHours, allDay;
    for (const auto& c : cases) {
        const int n = int(all.size()) + 1;
        // These sections carry no Type, Recurrence, IsSongs or SongsCtrlStop keys.
        text += u"[FileInfo%1]\nName=%2\nTime=%3\nDuration=23:00:00\nDevice=%4\nRemind=%5\nIndex=%1\n"_s.arg(
            QString::number(n), c.name, c.time, c.device, c.remind);
        all.append(c.name);
        if (c.dueWithHours)
            withHours.append(c.name);
        if (c.dueAllDay)
            allDay.append(c.name);
    }
    putTable(text);

    store().load(false);
    EXPECT_EQ(names(store().rows()), all);
    EXPECT_EQ(names(store().todayList()), allDay);

    // The store made earlier keeps a predicate over these fields, so the next load sees the hours
    // without a new store.
    workStart = QTime(9, 0);
    workEnd = QTime(17, 30);
    store().load(false);
    EXPECT_EQ(names(store().rows()), all);
    EXPECT_EQ(names(store().todayList()), withHours);
}

// What the old program left after an operator edited the file by hand: comments, blanks
// around the equals sign, quotes, another letter case, keys in another order.
TEST_F(MediaTaskStoreLoad, aHandEditedCodePage936FileLoads)
{
    // The section name is in lower case, Index comes first, and Duration is quoted.
    putTable(u"; 影音任务\n"
             u"[fileinfo1]\n"
             u"Index = 1\n"
             u"name = 晨间 广播\n"
             u"Time=07:30:00\n"
             u"Duration = \"08:00:00\"\n"
             u"Type=70\n"
             u"Device=一二三四五\n"
             u"Recurrence=随机\n"
             u"Remind=开\n"
             u"IsSongs=1\n"
             u"SongsCtrlStop=12\n"
             u"\n"_s);
    const QByteArray before = bytes(MediaTaskStore::kFileName);

    store().load(false);

    // The quotes around Duration are gone and the space inside the name is kept.
    const MediaTask expected{u"晨间 广播"_s, u"07:30:00"_s, u"08:00:00"_s, u"70"_s,  u"一二三四五"_s,
                             u"随机"_s,      u"开"_s,       u"1"_s,        u"1"_s, u"12"_s};
    ASSERT_EQ(store().rows().size(), 1);
    EXPECT_EQ(store().rows()[0], expected);
    EXPECT_EQ(store().todayList(), QList<MediaTask>{expected});
    EXPECT_EQ(bytes(MediaTaskStore::kFileName), before);
}

} // namespace
} // namespace tov::test
