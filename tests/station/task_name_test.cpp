/*
 * Tests the task-name rules and the check that a name is already in use. taskNameAccepted measures
 * a name in stored code-page bytes and shows one message dialog when it refuses the name;
 * taskNameFault classifies names that contain the nine half-width special characters.
 * isTaskNameTaken looks up both the media table and the 【TTS】 speech file in the data folder,
 * ignoring letter case and surrounding blanks. An old media name can be passed to exclude the task
 * being edited.
 */
#include "tests/schedule/media_task_folder.h"

#include "station/program_info.h"
#include "station/task_name.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// Both messages are compared verbatim with the dialog text.
const QString kTooLong = u"任务名称不许超出100个半角字符"_s;
const QString kSpecial = u"任务名称不允许输入半角特殊字符包括  \" \\ / : * ? < > |"_s;

// Names at the edge of what a 100-byte read gives back whole, counted in the bytes the old
// program stores.
TEST(TaskNameAccepted, acceptsNamesUpTo99BytesAndRefusesTheRestWithTheirMessage)
{
    const QString chinese = u"播"_s;
    const QString outsideGbk = u"𠀀"_s; // four bytes in GB18030
    const struct {
        const char* what;
        QString name;
        // Asserted before the rule is tried, so a wrongly counted case fails at setup rather than
        // in the check.
        int bytes;
        QString message; // "" when accepted
    } cases[] = {
        {"49 Chinese characters", chinese.repeated(49), 98, {}},
        {"50 Chinese characters", chinese.repeated(50), 100, kTooLong},
        {"99 ASCII characters", u"a"_s.repeated(99), 99, {}},
        {"100 ASCII characters", u"a"_s.repeated(100), 100, kTooLong},
        {"49 Chinese and one ASCII", chinese.repeated(49) + u"a"_s, 99, {}},
        {"a character outside GBK counts four", chinese.repeated(47) + outsideGbk, 98, {}},
        {"and makes 100 with 48 more", chinese.repeated(48) + outsideGbk, 100, kTooLong},
        {"a vertical bar", u"早|晚"_s, 5, kSpecial},
        {"a double quote", u"\"早\""_s, 4, kSpecial},
        {"a special character in a name too long", u"a"_s.repeated(120) + u"?"_s, 121, kSpecial},
    };
    // The last case is 121 bytes long and also contains '?', yet it expects the special-character
    // message, so that fault takes precedence over length.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(stored(c.name.toUtf8().constData()).size(), c.bytes);
        platform::ScriptedDialogs dialogs;

        // Returns true exactly when no message is expected.
        EXPECT_EQ(taskNameAccepted(c.name, dialogs), c.message.isEmpty());

        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().isEmpty());
        } else {
            // A refusal shows exactly one plain message dialog, with the shared title.
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].kind, u"message"_s);
            EXPECT_EQ(dialogs.shown()[0].title, kMessageTitle);
            EXPECT_EQ(dialogs.shown()[0].text, c.message);
        }
    }
}

TEST(TaskNameAccepted, refusesEachOfTheNineSpecialCharacters)
{
    // The nine characters are double quote, backslash, slash, colon, asterisk, question mark, the
    // two angle brackets and the bar.
    for (const QChar c : u"\"\\/:*?<>|"_s) {
        SCOPED_TRACE(QString(c).toStdString());
        EXPECT_EQ(taskNameFault(u"早间"_s + c + u"音乐"_s), TaskNameFault::SpecialCharacter);
    }
    // Full-width brackets and signs pass, because only the half-width set is refused.
    EXPECT_EQ(taskNameFault(u"早间（一）·音乐！"_s), TaskNameFault::None) << "full-width signs are allowed";
}

// Media and speech tasks share one name space: each names a file of the data folder.
class TaskNameTaken : public MediaTaskFolder {};

TEST_F(TaskNameTaken, findsANameInEitherTableWhateverItsLetterCase)
{
    // A gap in the media table and a speech section past it: every section counts.
    putTable(taskSection(u"FileInfo1"_s, u"Morning"_s, u"09:00:00"_s, u"1"_s)
             + taskSection(u"FileInfo3"_s, u"晚间音乐"_s, u"18:00:00"_s, u"3"_s));
    // Speech tasks are named by TTS_Name in numbered sections, which also have a gap between them.
    put(u"【TTS】.ini"_s, u"[TTS1]\nTTS_Name=Opening\n[TTS4]\nTTS_Name=报时\n"_s);
    // oldName only frees a media name; the speech entry 报时 stays taken even when it is given as
    // oldName, because speechSection stays empty.
    const struct {
        const char* what;
        QString name;
        QString oldName;
        bool taken;
    } cases[] = {
        {"a media task in other letter case", u"MORNING"_s, {}, true},
        {"a media task beyond a gap", u"晚间音乐"_s, {}, true},
        {"the task being edited, in other letter case", u"morning"_s, u"Morning"_s, false},
        {"another media task while editing", u"晚间音乐"_s, u"Morning"_s, true},
        {"a speech task", u"opening"_s, {}, true},
        {"a speech task, whatever is edited", u"报时"_s, u"报时"_s, true},
        {"a name with blanks around it names the same file", u" morning  "_s, {}, true},
        {"a free name", u"午间"_s, u"Morning"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(isTaskNameTaken(DataFolder(folder.path()), c.name, {.mediaName = c.oldName, .speechSection = {}}), c.taken);
    }
}

// With neither the media table nor the speech file present, no name is reported as taken.
TEST_F(TaskNameTaken, nothingIsTakenWithoutTables)
{
    EXPECT_FALSE(isTaskNameTaken(DataFolder(folder.path()), u"早间"_s, {}));
}

} // namespace
} // namespace tov::test
