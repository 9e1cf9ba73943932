#include "utility/data_file_search.h"
#include "utility/restore_journal.h"
#include "utility/restore_swap.h"
#include "tests/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov {
namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every data file of a folder tree with its bytes: what the station would read.
QStringList contents(const QString& folder)
{
    QStringList files;
    for (const QString& file : findDataFiles(folder)) {
        QFile f(folder + QLatin1Char('/') + file);
        files.append(file + QLatin1Char('=') + QString::fromUtf8(f.open(QIODevice::ReadOnly) ? f.readAll() : "?"));
    }
    return files;
}

// A data folder in the middle of a restore's swap: the backup staged in full, the journal on
// disk, and as many of the journal's moves made as a crash allowed.
class HalfRestoredFolder {
public:
    HalfRestoredFolder() : folders_(root_.filePath(QStringLiteral("data")))
    {
        writeFile(data(QStringLiteral("【SONG】.ini")), "song before");
        writeFile(data(QStringLiteral("【TTS】.ini")), "tts before");
        writeFile(data(QStringLiteral("scripts/欢迎.txt")), "script before");
        writeFile(data(QStringLiteral("one.mp3")), "not data");
        before_ = contents(folders_.data);
        writeFile(staged(QStringLiteral("【SONG】.ini")), "song from backup");
        writeFile(staged(QStringLiteral("新任务.ini")), "new from backup");
        writeFile(staged(QStringLiteral("scripts/新.txt")), "new script from backup");
        writeFile(staged(QStringLiteral("scripts/欢迎.txt")), "script from backup");
        journal_.held = {QStringLiteral("【SONG】.ini"), QStringLiteral("【TTS】.ini")};
        journal_.movedIn = {QStringLiteral("【SONG】.ini"), QStringLiteral("新任务.ini"), QStringLiteral("scripts/新.txt")};
        after_ = QStringList{QStringLiteral("【SONG】.ini=song from backup"), QStringLiteral("新任务.ini=new from backup"),
                             QStringLiteral("scripts/新.txt=new script from backup"),
                             QStringLiteral("scripts/欢迎.txt=script before")};
    }

    QString data(const QString& file) const { return folders_.data + QLatin1Char('/') + file; }
    QString staged(const QString& file) const { return folders_.staging + QLatin1Char('/') + file; }
    qsizetype moves() const { return journal_.held.size() + journal_.movedIn.size(); }

    // The first count moves of the swap, in its order: the station's top files aside, then
    // the staged files in.
    void move(qsizetype count)
    {
        QDir().mkpath(folders_.holding);
        for (qsizetype i = 0; i < count; ++i) {
            if (i < journal_.held.size()) {
                const QString& name = journal_.held[i];
                ASSERT_TRUE(QFile::rename(data(name), folders_.holding + QLatin1Char('/') + name));
            } else {
                const QString& file = journal_.movedIn[i - journal_.held.size()];
                ASSERT_TRUE(QFile::rename(staged(file), data(file)));
            }
        }
    }

    void expectNothingLeftBehind()
    {
        EXPECT_FALSE(QFileInfo::exists(folders_.staging));
        EXPECT_FALSE(QFileInfo::exists(folders_.holding));
        EXPECT_FALSE(QFileInfo::exists(folders_.journal));
        EXPECT_EQ(QFile(data(QStringLiteral("one.mp3"))).size(), 8);
    }

    QTemporaryDir root_;
    RestoreFolders folders_;
    RestoreJournal journal_;
    QStringList before_;
    QStringList after_;
};

// Cut off after any number of moves, the swap is undone at the next start: the folder holds
// exactly its files from before the restore, and the log line says so.
TEST(RestoreRecovery, aSwapCutOffAnywhereIsRolledBack)
{
    for (qsizetype done = 0; done <= HalfRestoredFolder().moves(); ++done) {
        SCOPED_TRACE(done);
        HalfRestoredFolder fresh;
        ASSERT_TRUE(fresh.journal_.write(fresh.folders_.journal));
        fresh.move(done);
        EXPECT_EQ(recoverUnfinishedRestore(fresh.folders_),
                  QStringLiteral("上次还原在替换文件时中断，已放回还原前的原文件，软件目录下的文件和还原前一样"));
        EXPECT_EQ(contents(fresh.folders_.data), fresh.before_);
        fresh.expectNothingLeftBehind();
        EXPECT_EQ(recoverUnfinishedRestore(fresh.folders_), QString()) << "settled once";
    }
}

// A swap that had completed is finished; copies left by a crash while the backup was being
// staged are removed; a folder without either is left alone.
TEST(RestoreRecovery, aCompletedSwapIsFinishedAndAStagedCopyRemoved)
{
    HalfRestoredFolder swapped;
    swapped.journal_.stage = RestoreJournal::Stage::Swapped;
    ASSERT_TRUE(swapped.journal_.write(swapped.folders_.journal));
    swapped.move(swapped.moves());
    EXPECT_EQ(recoverUnfinishedRestore(swapped.folders_),
              QStringLiteral("上次还原在替换完文件后中断，已删除还原留下的文件，还原已完成"));
    EXPECT_EQ(contents(swapped.folders_.data), swapped.after_);
    swapped.expectNothingLeftBehind();

    HalfRestoredFolder staging;
    EXPECT_EQ(recoverUnfinishedRestore(staging.folders_),
              QStringLiteral("上次还原在复制备份时中断，软件目录下的文件没有改动，已删除复制了一半的备份"));
    EXPECT_EQ(contents(staging.folders_.data), staging.before_);
    staging.expectNothingLeftBehind();
    EXPECT_EQ(recoverUnfinishedRestore(staging.folders_), QString());
}

// The swap itself leaves no journal, staging or holding folder behind.
TEST(RestoreRecovery, aWholeSwapLeavesNothingToRecover)
{
    HalfRestoredFolder f;
    ASSERT_EQ(swapInStagedFiles(f.folders_, f.journal_.movedIn + QStringList{QStringLiteral("scripts/欢迎.txt")}), QString());
    EXPECT_EQ(contents(f.folders_.data), f.after_);
    f.expectNothingLeftBehind();
    EXPECT_EQ(recoverUnfinishedRestore(f.folders_), QString());
}

} // namespace
} // namespace tov
