#include "tests/sim_station.h"

#include "speech/imported_text.h"
#include "speech/script_editor.h"
#include "speech/speech_parts.h"
#include "store/gb18030.h"
#include "tests/store/code_page.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

QString scriptSection(int number, const QString& title)
{
    return u"[Presentation%1]\nPresentationName=%2\nPresentationIndex=%1\n"_s.arg(number).arg(title);
}

// A station whose library holds the scripts given (old program's bytes), with their texts.
class ScriptLibraryTest : public ::testing::Test {
protected:
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile file(sim.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void putText(const QString& name, const QString& text)
    {
        QByteArray bytes = stored(text.toUtf8().constData());
        put(name, bytes.replace("\n", "\r\n"));
    }
    SpeechParts& start(const QStringList& titles)
    {
        QString table;
        for (int i = 0; i < titles.size(); ++i) {
            table += scriptSection(i + 1, titles[i]);
            putText(titles[i] + u".txt"_s, titles[i] + u"的内容\n"_s);
        }
        if (!table.isEmpty())
            putText(ScriptLibrary::kFileName, table);
        sim.start();
        sim.dialogs.clear();
        return sim.station->speech();
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(sim.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList titles() const
    {
        QStringList out;
        for (const Script& s : sim.station->speech().scriptList.rows())
            out.append(s.title);
        return out;
    }
    QStringList textFiles() const { return QDir(sim.dir.path()).entryList({u"*.txt"_s}, QDir::Files, QDir::Name); }
    QStringList messages() const { return sim.dialogs.messageTexts(); }

    testing::SimStation sim;
};

// Added scripts get the next numbers and their text files in GB18030 with CR LF and one line
// break at the end; the library reads them back.
TEST_F(ScriptLibraryTest, addedScriptsAreStoredAndReadBack)
{
    SpeechParts& speech = start({});
    ScriptEditor editor({speech.scripts, sim.dialogs});
    editor.open(ScriptEditor::Mode::Add);
    ASSERT_TRUE(editor.save({u"早会"_s, u"各位同事\n早上好"_s}));
    editor.open(ScriptEditor::Mode::Add);
    ASSERT_TRUE(editor.save({u"Notice"_s, u"Closing soon"_s}));
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(bytes(u"早会.txt"_s), gb18030::encode(u"各位同事\r\n早上好\r\n"_s));
    EXPECT_EQ(bytes(ScriptLibrary::kFileName),
              stored("[Presentation1]\r\nPresentationName=早会\r\nPresentationIndex=1\r\n"
                     "[Presentation2]\r\nPresentationName=Notice\r\nPresentationIndex=2\r\n"));
    ASSERT_EQ(speech.scripts.scripts().size(), 2);
    EXPECT_EQ(speech.scripts.scripts().first(), (Script{u"早会"_s, 1, u"各位同事\n早上好"_s}));
}

// The editor's refusals: a title in use in any letter case, an empty title or text, a
// forbidden character, and titles that would name a file outside the library's own.
TEST_F(ScriptLibraryTest, theEditorRefusesTitles)
{
    SpeechParts& speech = start({u"Notice"_s});
    const QByteArray log = bytes(u"【PLAYLOG】.txt"_s);
    const QByteArray table = bytes(ScriptLibrary::kFileName);
    struct Case {
        QString title;
        QString text;
        QString message;
    };
    const Case cases[] = {
        {u"notice"_s, u"x"_s, u"该名称已存在，请重新输入"_s},
        {u"空"_s, QString(), u"不允许标题内容为空"_s},
        {u"  "_s, u"x"_s, u"不允许标题内容为空"_s},
        {u"a|b"_s, u"x"_s, u"任务名称不允许输入半角特殊字符包括  \" \\ / : * ? < > |"_s},
        {u".."_s, u"x"_s, u"该文稿主题不能用作文件名，请重新输入"_s},
        {u"【PLAYLOG】"_s, u"x"_s, u"该文稿主题不能用作文件名，请重新输入"_s},
        {u"【tts】"_s, u"x"_s, u"该文稿主题不能用作文件名，请重新输入"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        sim.dialogs.clear();
        ScriptEditor editor({speech.scripts, sim.dialogs});
        editor.open(ScriptEditor::Mode::Add);
        EXPECT_FALSE(editor.save({c.title, c.text}));
        EXPECT_EQ(messages(), QStringList{c.message});
    }
    EXPECT_EQ(bytes(ScriptLibrary::kFileName), table);
    EXPECT_TRUE(bytes(u"【PLAYLOG】.txt"_s).startsWith(log));
    EXPECT_EQ(textFiles(), (QStringList{u"Notice.txt"_s, u"【PLAYLOG】.txt"_s}));
    EXPECT_FALSE(QFile::exists(QDir(sim.dir.path()).filePath(u"../.txt"_s)));
    // Editing a script may keep its own title.
    ScriptEditor editor({speech.scripts, sim.dialogs});
    editor.open(ScriptEditor::Mode::Edit, speech.scripts.scripts().first());
    sim.dialogs.clear();
    EXPECT_TRUE(editor.save({u"NOTICE"_s, u"新的内容"_s}));
    EXPECT_EQ(messages(), QStringList());
}

// A rename writes the new text file and leaves only it.
TEST_F(ScriptLibraryTest, renamingLeavesOnlyTheNewTextFile)
{
    SpeechParts& speech = start({u"A"_s, u"C"_s});
    ScriptEditor editor({speech.scripts, sim.dialogs});
    editor.open(ScriptEditor::Mode::Edit, speech.scripts.scripts().first());
    ASSERT_TRUE(editor.save({u"B"_s, u"新的内容"_s}));
    EXPECT_EQ(textFiles(), (QStringList{u"B.txt"_s, u"C.txt"_s, u"【PLAYLOG】.txt"_s}));
    EXPECT_EQ(titles(), (QStringList{u"B"_s, u"C"_s}));
    EXPECT_EQ(speech.scripts.readText(u"B"_s), u"新的内容"_s);
}

// A hand-made gap in the numbers: the new script takes a free number, not one in use.
TEST_F(ScriptLibraryTest, aNewScriptNeverTakesAnotherOnesSection)
{
    putText(ScriptLibrary::kFileName, scriptSection(1, u"一"_s) + scriptSection(3, u"三"_s));
    SpeechParts& speech = start({});
    EXPECT_EQ(speech.scripts.scripts().size(), 2);
    ASSERT_TRUE(speech.scripts.add(u"新"_s, u"x"_s));
    speech.scripts.load();
    EXPECT_EQ(titles(), (QStringList{u"一"_s, u"三"_s, u"新"_s}));
}

// Deleting: the only script goes when no keyword is typed, leaving the placeholder section;
// with a keyword its title does not hold it stays; a search that found it lets it go.
TEST_F(ScriptLibraryTest, deletingTheLastScript)
{
    struct Case {
        QString keyword;
        bool deleted;
    };
    for (const Case& c : {Case{QString(), true}, Case{u"abc"_s, false}, Case{u"YZ"_s, false}, Case{u"yz"_s, true}}) {
        SCOPED_TRACE(c.keyword.toStdString());
        testing::SimStation station;
        QFile table(station.file(ScriptLibrary::kFileName));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write("[Presentation1]\r\nPresentationName=xyz\r\nPresentationIndex=1\r\n");
        table.close();
        QFile text(station.file(u"xyz.txt"_s));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.close();
        station.start();
        station.dialogs.setDefaultAnswer(true);
        ScriptList& list = station.station->speech().scriptList;
        list.deleteScript(0, c.keyword);
        EXPECT_EQ(list.rows().isEmpty(), c.deleted);
        EXPECT_EQ(QFile::exists(station.file(u"xyz.txt"_s)), !c.deleted);
        EXPECT_EQ(station.dialogs.messageTexts(),
                  c.deleted ? QStringList() : QStringList{u"至少保留一条任务"_s});
        if (c.deleted) {
            QFile after(station.file(ScriptLibrary::kFileName));
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), "[Presentation1]\r\nPresentationName=\r\nPresentationIndex=\r\n");
        }
    }
}

// Deleting one of several renumbers the rest in one write.
TEST_F(ScriptLibraryTest, deletingRenumbersTheRest)
{
    SpeechParts& speech = start({u"一"_s, u"二"_s, u"三"_s});
    sim.dialogs.setDefaultAnswer(true);
    speech.scriptList.deleteScript(0, QString());
    EXPECT_EQ(bytes(ScriptLibrary::kFileName),
              stored("[Presentation1]\r\nPresentationName=二\r\nPresentationIndex=1\r\n"
                     "[Presentation2]\r\nPresentationName=三\r\nPresentationIndex=2\r\n"));
    EXPECT_FALSE(QFile::exists(sim.file(u"一.txt"_s)));
}

// The keyword search compares in lower case and keeps the list when nothing matches.
TEST_F(ScriptLibraryTest, keywordSearch)
{
    SpeechParts& speech = start({u"Opening"_s, u"closing"_s, u"OPEN day"_s});
    speech.scriptList.search(u"open"_s);
    EXPECT_EQ(titles(), (QStringList{u"Opening"_s, u"OPEN day"_s}));
    speech.scriptList.search(u"午"_s);
    EXPECT_EQ(titles(), (QStringList{u"Opening"_s, u"OPEN day"_s}));
    speech.scriptList.search(QString());
    EXPECT_EQ(messages(), (QStringList{u"没有查找到任务"_s, u"关键字不允许为空"_s}));
    speech.scriptList.showAll();
    EXPECT_EQ(titles().size(), 3);
}

// Imported files: a text with any byte order mark, GB18030 without one, UTF-8 without one;
// the file name without its extension becomes the title.
TEST_F(ScriptLibraryTest, importingAFileFillsTextAndTitle)
{
    SpeechParts& speech = start({});
    const QString text = u"早会通知\n九点开始"_s;
    const QString lines = QString(text).replace(u"\n"_s, u"\r\n"_s);
    QByteArray utf16 = QByteArrayLiteral("\xFF\xFE");
    for (QChar c : lines)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QByteArray gb = gb18030::encode(lines);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8 without a mark", text.toUtf8()},
        {"UTF-16 with a mark", utf16},
        {"GB18030 with a mark", "\x84\x31\x95\x33" + gb},
        {"GB18030 without a mark", gb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(sim.dir.path()).mkpath(u"scripts"_s);
        const QString path = sim.file(u"scripts/早会.txt"_s);
        put(u"scripts/早会.txt"_s, c.bytes);
        sim.dialogs.queueFiles({path});
        ScriptEditor editor({speech.scripts, sim.dialogs});
        editor.open(ScriptEditor::Mode::Add);
        ScriptForm form;
        ASSERT_TRUE(editor.importText(form));
        EXPECT_EQ(form.title, u"早会"_s);
        EXPECT_EQ(form.text, text);
    }
    ScriptEditor editor({speech.scripts, sim.dialogs});
    ScriptForm form{u"留下"_s, u"不变"_s};
    EXPECT_FALSE(editor.importText(form)); // cancelled
    EXPECT_EQ(form.title, u"留下"_s);
    EXPECT_FALSE(editor.readyForTask({u"题"_s, QString()}));
    EXPECT_EQ(messages(), QStringList{u"不允许标题内容为空"_s});
}

} // namespace
} // namespace tov::test
