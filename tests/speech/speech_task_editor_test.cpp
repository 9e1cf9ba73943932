/*
 * Drives the speech task editor, its checks and the task table through a simulated station started
 * at 08:00 on a Monday. Each test writes the media and speech tables into the station's folder
 * with put(), starts the station through startWith(), fills a form from openNew() or open(), saves
 * it, and then reads back the dialog messages and the keys written to the speech table. The
 * fixture's key() opens the table afresh on every read, so each assertion sees what is on disk,
 * not what the store holds in memory. Recorded dialogs are cleared between steps so that each
 * expectation lists only that step's messages.
 */
#include "tests/sim_station.h"

#include "speech/speech_parts.h"
#include "tests/store/code_page.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// The simulated date every station here starts on; a new task's start date defaults to it.
const QDate kMonday{2026, 12, 14};

// Builds one media table section with the given name. Its Index key repeats the section number,
// and its name is the one the duplicate-name checks collide with.
QString mediaSection(int number, const QString& name)
{
    // Both %1 places take number and %2 takes name, so mediaSection(1, x) yields [FileInfo1] with
    // Index=1.
    return u"[FileInfo%1]\nName=%2\nTime=09:00:00\nDuration=10:00:00\nType=60\nDevice=每天\nRecurrence=循环\n"
           u"Remind=开\nIndex=%1\nIsSongs=0\nSongsCtrlStop=1\n"_s.arg(number).arg(name);
}

// Builds one speech table section with every key, valid over 2026 on every weekday and switched
// on, with the given start and end times.
QString speechSection(int number, const QString& name, const QString& start, const QString& end)
{
    // arg(number) fills both %1 places (the section and TTS_Index); the three-argument arg then
    // fills %2 to %4 with name, start and end in that order.
    return u"[TTS%1]\nTTS_Name=%2\nTTS_TimeStart=%3\nTTS_TimeEnd=%4\nTTS_DateStart=2026-01-01\n"
           u"TTS_DateEnd=2026-12-31\nTTS_Week=一二三四五六日\nTTS_Interval=0\nTTS_Frequency=1\nTTS_BGVolume=10\n"
           u"TTS_Tone=1\nTTS_Speaker=cmn-latn-pinyin\nTTS_Rate=0\nTTS_txtVolume=100\nTTS_BG_Music=\nTTS_Index=%1\n"
           u"TTS_Delay=0\nTTS_Switch=开\n"_s.arg(number).arg(name, start, end);
}

// Writes text into the named file of the station's folder, replacing any earlier content, as the
// bytes stored() gives with Windows line ends.
void put(const testing::SimStation& sim, const QString& name, const QString& text)
{
    QByteArray bytes = stored(text.toUtf8().constData());
    // The line ends are changed after the conversion, so each LF in text becomes one CR LF pair in
    // the file.
    bytes.replace("\n", "\r\n");
    QFile file(sim.file(name));
    // ASSERT_TRUE in a void helper returns from put() only, not from the calling test, so a failed
    // open leaves the file unwritten and the test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Starts the station over tables holding a media task 早间音乐 and the speech tasks given, in
// the old program's bytes.
SpeechParts& startWith(testing::SimStation& sim, const QString& speechTable)
{
    // The media task is written for every test, so every test has a media name a speech task can
    // collide with.
    put(sim, u"【SONG】.ini"_s, mediaSection(1, u"早间音乐"_s));
    // With no speech table given, no speech table file is written and the station starts without
    // speech tasks.
    if (!speechTable.isEmpty())
        put(sim, u"【TTS】.ini"_s, speechTable);
    sim.start();
    // Loaded now rather than after the start delay.
    sim.station->speech().store.load();
    // Drops the dialogs shown while starting, so tests see only their own messages.
    sim.dialogs.clear();
    return sim.station->speech();
}

// Returns a new-task form whose name, content and times pass every check, so each case changes one
// field to reach one check; 10:15 to 11:00 keeps the end after the start.
SpeechTaskForm filled(SpeechTaskEditor& editor)
{
    SpeechTaskForm form = editor.openNew();
    form.name = u"开门通知"_s;
    form.content = u"欢迎光临"_s;
    form.start = QTime(10, 15);
    form.end = QTime(11, 0);
    return form;
}

// Fixture owning one simulated station per test: start() writes the tables and starts it, key()
// reads one value straight from the speech table file.
class SpeechTaskEditorTest : public ::testing::Test {
protected:
    SpeechParts& start(const QString& speechTable = {}) { return startWith(sim, speechTable); }
    QString key(const QString& section, const QString& key) const
    {
        // A fresh IniFile on each call rereads the file, so the value reflects the latest write.
        // The deletion tests expect a missing section or key to read as an empty string.
        IniFile table;
        table.setPath(sim.file(u"【TTS】.ini"_s));
        return table.readWhole(section, key);
    }
    QStringList messages() const { return sim.dialogs.messageTexts(); }

    // Starts the simulated clock at 08:00 on kMonday, which is also the default start time of a
    // new form.
    testing::SimStation sim{QDateTime(kMonday, QTime(8, 0))};
};

// A new task starts on the defaults: today to 2099-12-31, 08:00 to 23:10, every day, priority 5.
TEST_F(SpeechTaskEditorTest, aNewTaskStartsOnTheDefaults)
{
    SpeechParts& speech = start();
    const SpeechTaskForm form = speech.taskEditor.openNew();
    // The start date defaults to the simulated today rather than to a fixed date.
    EXPECT_EQ(form.startDate, kMonday);
    EXPECT_EQ(form.endDate, QDate(2099, 12, 31));
    EXPECT_EQ(form.start, QTime(8, 0));
    EXPECT_EQ(form.end, QTime(23, 10));
    EXPECT_EQ(form.weekdays, u"一二三四五六日"_s);
    EXPECT_EQ(form.priority, u"5"_s);
    EXPECT_EQ(form.frequency, u"1"_s);
    EXPECT_EQ(form.backgroundVolume, u"10"_s);
    EXPECT_EQ(form.onOff, u"开"_s);
    EXPECT_TRUE(form.tone);
    // The first voice offered, by its engine description.
    EXPECT_EQ(form.voice, u"cmn-latn-pinyin"_s);
}

// Each check in its order: the first failing one shows its message and nothing is stored.
TEST(SpeechTaskEditorChecks, refuseWithTheirMessagesInOrder)
{
    const QString specialCharacter = u"任务名称不允许输入半角特殊字符包括  \" \\ / : * ? < > |"_s;
    const QString tooLong = u"任务名称不许超出100个半角字符"_s;
    const QString interval = u"不允许间隔分钟超出0-1200之间"_s;
    const QString frequency = u"不允许次数超出1-10之间"_s;
    const QString priority = u"不允许优先值超出0-9之间"_s;
    const QString taken = u"该名称已存在，请查看音乐列表和语音列表的内容！"_s;
    // One change to the filled form, paired with the single message it must raise, or with none
    // when the form is accepted.
    struct Case {
        const char* what;
        std::function<void(SpeechTaskForm&)> change;
        QString message; // empty: accepted
    };
    // The cases sit on both sides of each limit: 50 Chinese characters are refused while 49 pass,
    // an end one minute before the start is refused while equal times pass, and 15分钟 passes as
    // interval 15. A name matches a stored one after trimming and regardless of case. The last
    // case proves that the interval check runs before the weekday check.
    const Case cases[] = {
        {"a vertical bar in the name", [](auto& f) { f.name = u"通知|一"_s; }, specialCharacter},
        {"50 Chinese characters", [](auto& f) { f.name = QString(50, u'通'); }, tooLong},
        {"49 Chinese characters", [](auto& f) { f.name = QString(49, u'通'); }, {}},
        {"end a minute before start", [](auto& f) { f.start = QTime(9, 0); f.end = QTime(8, 59); },
         u"不许结束时间小于开始时间"_s},
        {"start and end the same", [](auto& f) { f.start = f.end = QTime(9, 0); }, {}},
        {"end date before start date", [](auto& f) { f.endDate = f.startDate.addDays(-1); },
         u"不允许结束日期小于开始日期"_s},
        {"empty content", [](auto& f) { f.content = u"  "_s; }, u"不允许任务名称或内容为空"_s},
        {"empty name", [](auto& f) { f.name.clear(); }, u"不允许任务名称或内容为空"_s},
        {"interval -5", [](auto& f) { f.interval = u"-5"_s; }, interval},
        {"interval abc", [](auto& f) { f.interval = u"abc"_s; }, interval},
        {"interval 1201", [](auto& f) { f.interval = u"1201"_s; }, interval},
        {"interval empty", [](auto& f) { f.interval.clear(); }, interval},
        {"interval 15 and more", [](auto& f) { f.interval = u"15分钟"_s; }, {}},
        {"frequency 0", [](auto& f) { f.frequency = u"0"_s; }, frequency},
        {"frequency 11", [](auto& f) { f.frequency = u"11"_s; }, frequency},
        {"priority 10", [](auto& f) { f.priority = u"10"_s; }, priority},
        {"priority x", [](auto& f) { f.priority = u"x"_s; }, priority},
        {"delay 200", [](auto& f) { f.delay = u"200"_s; }, {}},
        {"no weekday", [](auto& f) { f.weekdays.clear(); }, u"不允许星期为空"_s},
        {"a media task's name in other case", [](auto& f) { f.name = u" 早间音乐 "_s; }, taken},
        {"a speech task's name in other case", [](auto& f) { f.name = u"NOTICE"_s; }, taken},
        {"the interval checked before the weekdays", [](auto& f) { f.interval = u"x"_s; f.weekdays.clear(); },
         interval},
    };
    // Each case gets its own station and folder, so a save in one case cannot make a later name a
    // duplicate.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::SimStation station(QDateTime(kMonday, QTime(8, 0)));
        // The table holds one speech task, notice, so the store counts 1 before any save.
        SpeechParts& speech = startWith(station, speechSection(1, u"notice"_s, u"07:00:05"_s, u"07:30:00"_s));
        SpeechTaskForm form = filled(speech.taskEditor);
        c.change(form);
        const bool saved = speech.taskEditor.save(form);
        // save() returns true exactly when the case expects no message.
        EXPECT_EQ(saved, c.message.isEmpty());
        // At most one message appears, because the first failing check stops the others.
        EXPECT_EQ(station.dialogs.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // An accepted form adds one task to the store's list; a refused form leaves notice alone.
        EXPECT_EQ(speech.store.tasks().size(), saved ? 2 : 1);
    }
}

// Before the first load (it waits for the start delay) a speech task's name is found in the
// table itself.
TEST_F(SpeechTaskEditorTest, aNameIsTakenBeforeTheFirstLoad)
{
    // The table is written and the station started directly, skipping startWith()'s explicit load,
    // so the store stays empty.
    put(sim, u"【TTS】.ini"_s, speechSection(1, u"notice"_s, u"07:00:05"_s, u"07:30:00"_s));
    sim.start();
    SpeechParts& speech = sim.station->speech();
    ASSERT_TRUE(speech.store.tasks().isEmpty());
    SpeechTaskForm form = filled(speech.taskEditor);
    // The name differs from the stored notice only in case, and it is still refused.
    form.name = u"Notice"_s;
    EXPECT_FALSE(speech.taskEditor.save(form));
    EXPECT_EQ(messages(), QStringList{u"该名称已存在，请查看音乐列表和语音列表的内容！"_s});
}

// The accepted form is stored as the checks read it: the interval's number only, an
// out-of-range delay as 0, the priority digit in the start's seconds.
TEST_F(SpeechTaskEditorTest, aNewTaskIsStoredWithItsPriorityInTheSeconds)
{
    SpeechParts& speech = start();
    SpeechTaskForm form = filled(speech.taskEditor);
    // Priority 3 reappears as the seconds of the stored start, 10:15:03.
    form.priority = u"3"_s;
    // Only the leading number, 15, is stored.
    form.interval = u"15分钟"_s;
    // The form is accepted with 200 and the delay is stored as 0.
    form.delay = u"200"_s;
    // The weekdays are entered out of order; they are stored Monday first, as 一三日.
    form.weekdays = u"日一三"_s;
    // The outer spaces go but the inner line break stays, as readContent shows.
    form.content = u"  欢迎光临\n本店  "_s;
    ASSERT_TRUE(speech.taskEditor.save(form));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Name"_s), u"开门通知"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_TimeStart"_s), u"10:15:03"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_TimeEnd"_s), u"11:00:00"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_DateStart"_s), u"2026-12-14"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_DateEnd"_s), u"2099-12-31"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Week"_s), u"一三日"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Interval"_s), u"15"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Delay"_s), u"0"_s);
    // With no earlier speech table the first task goes into section TTS1 with TTS_Index 1.
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Index"_s), u"1"_s);
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Speaker"_s), u"cmn-latn-pinyin"_s);
    EXPECT_EQ(speech.store.readContent(u"开门通知"_s), u"欢迎光临\n本店"_s);
    // The task table lists the new task straight after the save, with no reload.
    ASSERT_EQ(speech.taskRows.rows().size(), 1);
    EXPECT_EQ(speech.taskRows.rows().first().name, u"开门通知"_s);
}

// An opened task shows its stored values; its start keeps the priority digit, so a start of
// 09:00:05 with an end of 09:00:00 is refused. Keeping its own name is no duplicate, a media
// task's name is.
TEST_F(SpeechTaskEditorTest, editingAStoredTask)
{
    // 报时 starts at 09:00:05 and ends at 09:00:00, so its start lies after its end; 闭店 starts at
    // 21:00:02.
    SpeechParts& speech = start(speechSection(1, u"报时"_s, u"09:00:05"_s, u"09:00:00"_s)
                                + speechSection(2, u"闭店"_s, u"21:00:02"_s, u"21:30:00"_s));
    std::optional<SpeechTaskForm> form = speech.taskEditor.open(1, SpeechTaskEditor::Mode::Edit);
    ASSERT_TRUE(form);
    // Priority 5 is read back from the seconds of 09:00:05.
    EXPECT_EQ(form->priority, u"5"_s);
    // The form's start keeps those seconds, so it lies after the end and saving the unchanged form
    // is refused.
    EXPECT_EQ(form->start, QTime(9, 0, 5));
    EXPECT_FALSE(speech.taskEditor.save(*form));
    EXPECT_EQ(messages(), QStringList{u"不许结束时间小于开始时间"_s});

    sim.dialogs.clear();
    form = speech.taskEditor.open(2, SpeechTaskEditor::Mode::Edit);
    ASSERT_TRUE(form);
    // Priority 1 replaces the 2 in the seconds, so 21:00:02 is stored as 21:00:01.
    form->priority = u"1"_s;
    form->content = u"本店即将打烊"_s;
    EXPECT_TRUE(speech.taskEditor.save(*form));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(key(u"TTS2"_s, u"TTS_TimeStart"_s), u"21:00:01"_s);
    EXPECT_EQ(speech.store.readContent(u"闭店"_s), u"本店即将打烊"_s);

    // Reopened after the save, so the form holds the values just stored.
    form = speech.taskEditor.open(2, SpeechTaskEditor::Mode::Edit);
    // A media task's name counts as taken when editing too, not only for new tasks.
    form->name = u"早间音乐"_s;
    EXPECT_FALSE(speech.taskEditor.save(*form));
    EXPECT_EQ(messages(), QStringList{u"该名称已存在，请查看音乐列表和语音列表的内容！"_s});

    sim.dialogs.clear();
    // A form opened for viewing is not saved, and no message is shown.
    form = speech.taskEditor.open(2, SpeechTaskEditor::Mode::View);
    EXPECT_FALSE(speech.taskEditor.save(*form));
    EXPECT_EQ(messages(), QStringList());
    // There is no task 7, so open() returns an empty optional.
    EXPECT_FALSE(speech.taskEditor.open(7, SpeechTaskEditor::Mode::Edit));
}

// A task whose text file cannot be written (a folder in its place) was stored without its
// text and the save reported as done: the editor says so, and the old task and its text stay.
TEST_F(SpeechTaskEditorTest, aTextThatCannotBeWrittenIsToldAndKeepsTheOldTask)
{
    SpeechParts& speech = start(speechSection(1, u"闭店"_s, u"21:00:02"_s, u"21:30:00"_s));
    // The existing task's text, which must survive the failed rename below.
    put(sim, u"闭店.ini"_s, u"原来的文稿"_s);
    // A folder named like the new task's text file makes writing that file fail.
    ASSERT_TRUE(QDir().mkdir(sim.file(u"开门通知.ini"_s)));

    SpeechTaskForm added = filled(speech.taskEditor);
    EXPECT_FALSE(speech.taskEditor.save(added));
    EXPECT_EQ(messages(), QStringList{SpeechTaskEditor::kTextNotSaved});
    // The refused new task leaves no section TTS2 in the table.
    EXPECT_EQ(key(u"TTS2"_s, u"TTS_Name"_s), QString());

    sim.dialogs.clear();
    std::optional<SpeechTaskForm> renamed = speech.taskEditor.open(1, SpeechTaskEditor::Mode::Edit);
    ASSERT_TRUE(renamed);
    renamed->name = u"开门通知"_s;
    renamed->content = u"新的文稿"_s;
    // Renaming the stored task onto the blocked name fails with the same message.
    EXPECT_FALSE(speech.taskEditor.save(*renamed));
    EXPECT_EQ(messages(), QStringList{SpeechTaskEditor::kTextNotSaved});
    // The table still names the old task and its text file is unchanged.
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Name"_s), u"闭店"_s);
    EXPECT_EQ(speech.store.readContent(u"闭店"_s), u"原来的文稿"_s);
    // Reloading from disk confirms that only the old task remains.
    speech.store.load();
    ASSERT_EQ(speech.taskRows.rows().size(), 1);
    EXPECT_EQ(speech.taskRows.rows().first().name, u"闭店"_s);
}

// 立即播送 speaks the form's text, trimmed, with the form's voice.
TEST_F(SpeechTaskEditorTest, speakNowSpeaksTheForm)
{
    SpeechParts& speech = start(speechSection(1, u"报时"_s, u"09:00:05"_s, u"10:00:00"_s));
    // Writes the task's text file directly with a trailing CR LF, which the form reads trimmed.
    QFile content(sim.file(u"报时.ini"_s));
    ASSERT_TRUE(content.open(QIODevice::WriteOnly));
    content.write(stored("现在是北京时间\r\n"));
    content.close();
    std::optional<SpeechTaskForm> form = speech.taskEditor.open(1, SpeechTaskEditor::Mode::View);
    ASSERT_TRUE(form);
    // The voice and the rate are changed in the form only. The spoken event carries the form's
    // voice, so speakNow() uses the form rather than the stored task.
    form->voice = u"yue"_s;
    form->rate = 2;
    speech.taskEditor.speakNow(*form);
    sim.clock.advanceBy(5000); // past the prompt tone
    const auto spoken = sim.eventsOf(u"speak"_s);
    ASSERT_EQ(spoken.size(), 1);
    EXPECT_EQ(spoken.first().fields.value(u"voice"_s).toString(), u"yue"_s);
    // The form's rate is handed on to the speech fields.
    EXPECT_EQ(speech.fields.rate(), 2);
    EXPECT_EQ(speech.taskEditor.editIndex(), 0);
}

// The table's commands: delete refused on the placeholder, the last task leaving it; the date
// search showing only tasks valid over the whole period; switching a task off.
TEST_F(SpeechTaskEditorTest, theTaskTableCommands)
{
    // 甲 is valid through 2026-12-31; 乙 is edited to end on 2026-12-15.
    QString table = speechSection(1, u"甲"_s, u"09:00:00"_s, u"09:00:00"_s);
    table += speechSection(2, u"乙"_s, u"10:00:00"_s, u"10:00:00"_s).replace(u"TTS_DateEnd=2026-12-31"_s,
                                                                               u"TTS_DateEnd=2026-12-15"_s);
    SpeechParts& speech = start(table);
    SpeechTaskRows& rows = speech.taskRows;

    // A start date after the end date is refused with a message.
    rows.findByDates(QDate(2026, 12, 15), QDate(2026, 12, 14));
    EXPECT_EQ(messages(), QStringList{u"开始日期不能大于结束日期"_s});
    // Over 14 to 20 December only 甲 is valid on every day, since 乙 ends on the 15th.
    rows.findByDates(QDate(2026, 12, 14), QDate(2026, 12, 20));
    ASSERT_EQ(rows.rows().size(), 1);
    EXPECT_EQ(rows.rows().first().name, u"甲"_s);
    rows.findByDates(QDate(2027, 1, 1), QDate(2027, 1, 2)); // none: unchanged
    EXPECT_EQ(rows.rows().size(), 1);
    // showAll() brings back every task after a search.
    rows.showAll();
    EXPECT_EQ(rows.rows().size(), 2);

    // Every confirmation dialog from here on is answered yes.
    sim.dialogs.setDefaultAnswer(true);
    sim.dialogs.clear();
    // Row 1 is 乙 in section TTS2; it is switched off after the confirmation titled 关闭提示.
    rows.switchTask(1);
    EXPECT_EQ(sim.dialogs.shown().first().title, u"关闭提示"_s);
    EXPECT_EQ(key(u"TTS2"_s, u"TTS_Switch"_s), u"关"_s);

    // Rows are zero-based: deleting row 0 twice removes 甲, then 乙, and takes 甲's text file with
    // it.
    rows.deleteTask(0);
    rows.deleteTask(0);
    EXPECT_TRUE(rows.rows().isEmpty());
    EXPECT_EQ(key(u"TTS1"_s, u"TTS_Name"_s), QString());
    EXPECT_FALSE(QFile::exists(sim.file(u"甲.ini"_s)));
    sim.dialogs.clear();
    // On the empty table the delete still asks for confirmation, with an empty name, and then
    // refuses with the keep-at-least-one message.
    rows.deleteTask(0);
    ASSERT_EQ(sim.dialogs.shown().size(), 2);
    EXPECT_EQ(sim.dialogs.shown().first().text, u"确定要删除“”这个任务吗 "_s);
    EXPECT_EQ(sim.dialogs.shown().last().text, u"至少保留一条任务"_s);
}

} // namespace
} // namespace tov::test
