/*
 * Tests how TaskFiles turns a task name into a `.ini` file of the data folder and reads that file
 * into a TaskFile. Each test writes files with put, then calls read, path or remove on one
 * TaskFiles, and checks the result and the lines it left in the shared log. The cases cover a full
 * read with paths longer than a plain read keeps, files that are empty, broken or not regular,
 * names over the length limit, and names that would leave the folder or that contain forbidden
 * characters.
 */
#include "tests/schedule/media_task_folder.h"

#include <functional>

#include <sys/stat.h>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

class TaskFileTest : public MediaTaskFolder {
protected:
    // Shares the fixture's log, so each test checks what TaskFiles reported through log.text().
    TaskFiles files{DataFolder(folder.path()), log};
};

// Longer than the 99 bytes a plain read keeps, so a cut path would name another file.
QString longPath(const QString& leaf)
{
    // Every path built here starts with the same long prefix, so two leaves differ only past the
    // 99-byte cut.
    return u"/媒体/分店一号营业大厅/二〇二六年十二月份节目单/服务厅大屏幕轮播内容/宣传片与背景音乐合集/第一季度/"_s + leaf;
}

TEST_F(TaskFileTest, readsEveryPartOfTheTasksFileWithPathsWhole)
{
    // Holds two media entries because the file below says 数量=2, so its third song, 2歌曲名称, must not
    // appear in the result.
    const TaskFile expected{
        {longPath(u"开场.mp4"_s), u"mms://广播.例/直播"_s},
        {longPath(u"一.jpg"_s), longPath(u"二.jpg"_s)},
        u"1"_s,
        u"15"_s,
        longPath(u"插播.mp4"_s),
        u"10"_s,
        longPath(u"公告.rtf"_s),
        u"7"_s,
        u"3"_s,
    };
    // Without this check a path short enough to read whole would let the test pass even if reads
    // cut paths.
    ASSERT_GT(stored(expected.media[0].toUtf8().constData()).size(), 99);
    // The sections come in a different order from the TaskFile fields, so the read has to find
    // each one by name.
    put(u"早间.ini"_s,
        u"[多媒体文件数量]\n数量=2\n图片总数量=2\n"
        u"[歌曲]\n0歌曲名称=%1\n1歌曲名称=%2\n2歌曲名称=/媒体/不在数量内.mp3\n"
        u"[InsertVideo]\nInsertVideoPath=%3\nPlayInterval=10\n"
        u"[UpMoveSet]\nUpMovePath=%4\nUpMoveSpeed=7\nUpMoveLoopFrequency=3\n"
        u"[图片]\n0图片路径=%5\n1图片路径=%6\n"
        u"[图片播放模式]\n模式=1\n[时间]\n图片切换时间=15\n"_s.arg(expected.media[0], expected.media[1],
                                                              expected.insertVideoPath, expected.upMovePath,
                                                              expected.pictures[0], expected.pictures[1]));

    // The blanks around the name are dropped, so this reads 早间.ini; an empty log means a
    // well-formed file is not reported.
    EXPECT_EQ(files.read(u"  早间 "_s), expected);
    EXPECT_TRUE(log.text().isEmpty());
}

// Whatever stands in the task's place, reading it gives what it holds at once and says once
// in the log what is wrong; reading it again says nothing more.
TEST_F(TaskFileTest, aBrokenOrStrayTaskFileGivesWhatItHoldsAndIsLoggedOnce)
{
    const struct {
        const char* what;
        // The function is empty for the "no file" case, so that case leaves nothing at the task's
        // path.
        std::function<void(const QString& file)> lay; // lays the task's file; nothing for none
        // The number of media entries expected on each of the two reads.
        qsizetype media;
        // The number of log lines expected after both reads together.
        qsizetype logLines;
    } cases[] = {
        {"no file", {}, 0, 1},
        {"an empty file", [this](const QString&) { put(u"甲.ini"_s, QString()); }, 0, 1},
        {"a folder", [](const QString& file) { QDir().mkpath(file); }, 0, 1},
        {"a FIFO", [](const QString& file) { ::mkfifo(QFile::encodeName(file).constData(), 0600); }, 0, 1},
        {"counts that are no numbers",
         [this](const QString&) { put(u"甲.ini"_s, u"[多媒体文件数量]\n数量=很多\n图片总数量=-3\n"_s); }, 0, 1},
        {"a count far beyond the items",
         [this](const QString&) {
             // The count is far larger than the two items present, so the read yields 2 media
             // entries and logs one line.
             put(u"甲.ini"_s, u"[多媒体文件数量]\n数量=99999\n[歌曲]\n0歌曲名称=/a.mp3\n1歌曲名称=/b.mp3\n"_s);
         },
         2, 1},
        {"a count that matches", [this](const QString&) { put(u"甲.ini"_s, u"[多媒体文件数量]\n数量=1\n[歌曲]\n0歌曲名称=/a.mp3\n"_s); },
         1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(u"甲.ini"_s);
        // A file and a folder may both be left by the previous case; remove only deletes a file
        // and rmdir only deletes a folder, so both are called.
        QFile::remove(file);
        QDir().rmdir(file);
        if (c.lay)
            c.lay(file);
        // A new TaskFiles for each case, so what one case has already reported does not silence
        // the next.
        TaskFiles fresh{DataFolder(folder.path()), log};
        // Cleared after the TaskFiles is built, so only the two reads are counted.
        log.clear();
        // The second pass must give the same result and add no log line.
        for (int pass = 0; pass < 2; ++pass) {
            const TaskFile read = fresh.read(u"甲"_s);
            EXPECT_EQ(read.media.size(), c.media);
            EXPECT_TRUE(read.pictures.isEmpty());
        }
        // Counts lines as newlines plus one; for example, "a\nb" counts as 2 and an empty log
        // counts as 0.
        EXPECT_EQ(log.text().isEmpty() ? 0 : log.text().count(u'\n') + 1, c.logLines) << log.text().toStdString();
    }
}

// A name beyond the limit would be cut to another task's name: it reaches no file.
TEST_F(TaskFileTest, aNameLongerThanTheLimitIsRefusedAndLogged)
{
    // Fifty two-byte characters are accepted by path here.
    const QString name = QString(50, u'长'); // exactly the limit
    const QString longer = name + u'名';
    put(name + u".ini"_s, u"[多媒体文件数量]\n数量=1\n[歌曲]\n0歌曲名称=/a.mp3\n"_s);
    EXPECT_EQ(files.path(name), path(name + u".ini"_s));
    EXPECT_TRUE(log.text().isEmpty());

    // One more character gives an empty path. The read then returns a default TaskFile, the remove
    // fails, and the file at the limit stays.
    EXPECT_EQ(files.path(longer), QString());
    EXPECT_EQ(files.read(longer), TaskFile());
    EXPECT_FALSE(files.remove(longer));
    EXPECT_TRUE(QFile::exists(path(name + u".ini"_s)));
    EXPECT_TRUE(log.text().contains(u"超过100字节"_s));
    // Three refused calls with the same name leave a single log line.
    EXPECT_FALSE(log.text().contains(u'\n')) << "said once: " << log.text().toStdString();
}

TEST_F(TaskFileTest, aNameThatIsNoPlainFileNameOfTheFolderIsRefusedAndLogged)
{
    // The list covers separators, a drive prefix, wildcards, quotes, angle brackets, the bar,
    // control characters, empty and blank names, the dot names, and the bracketed names 【SONG】 and
    // 【control】.
    const QString refused[] = {
        u"../x"_s, u"a/b"_s,  u"a\\b"_s, u"C:x"_s,       u"a*b"_s,    u"a?b"_s, u"a\"b"_s,
        u"a<b"_s,  u"a>b"_s,  u"a|b"_s,  u"a\tb"_s,      u"a\nb"_s,   u""_s,    u"   "_s,
        u"."_s,    u".."_s,   u"【SONG】"_s, u"【control】"_s, u"\x7f"_s,
    };
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        log.clear();
        EXPECT_EQ(files.path(name), QString());
        // Each refusal writes exactly one line, starting with the log's bracketed time stamp.
        EXPECT_TRUE(log.text().startsWith(u"[2026-12-14 08:00:00]"_s));
        EXPECT_FALSE(log.text().contains(u'\n')) << "one line: " << log.text().toStdString();
    }
    // Blanks around the name are trimmed, while the blank inside it is kept.
    EXPECT_EQ(files.path(u" 早间 新闻 "_s), path(u"早间 新闻.ini"_s));
    // Leading dots are allowed when other characters follow them.
    EXPECT_EQ(files.path(u"..早间"_s), path(u"..早间.ini"_s));
}

TEST_F(TaskFileTest, aRefusedNameReachesNoFile)
{
    const QString mediaFile = u"[多媒体文件数量]\n数量=1\n[歌曲]\n0歌曲名称=/媒体/a.mp3\n"_s;
    // Creates the subfolder so that put can write a/b.ini where the name "a/b" would lead.
    QDir(root.path()).mkpath(u"data/a"_s);
    put(u"../x.ini"_s, mediaFile);
    put(u"a/b.ini"_s, mediaFile);
    // Each name points at a file that really exists, so a read or remove that followed it would
    // show.
    for (const QString& name : {u"../x"_s, u"a/b"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(files.read(name), TaskFile());
        EXPECT_FALSE(files.remove(name));
    }
    // put stores CRLF lines in the stored code page; these bytes unchanged mean the file outside
    // the folder was left alone.
    EXPECT_EQ(bytes(u"../x.ini"_s), stored(mediaFile.toUtf8().replace("\n", "\r\n").constData()));
    EXPECT_TRUE(QFile::exists(path(u"a/b.ini"_s)));
    // Two refused names give two lines, which means one newline between them.
    EXPECT_EQ(log.text().count(u'\n'), 1) << "each refused name said once: " << log.text().toStdString();
}

} // namespace
} // namespace tov::test
