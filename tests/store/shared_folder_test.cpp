/*
 * Checks how table writes behave in a folder that a sync tool shares, which the folder shows by
 * holding the SharedFolder marker file. While a TidyUpInMemory object lives, a write to a table in
 * a shared folder changes only what the same IniFile reads, leaving the file's bytes and time as
 * they were, until a new file arrives under the table's name. A plain write later puts the kept
 * tidy-up and its own change on disk together. In an unshared folder a tidy-up goes straight to
 * disk, and keepInForce gives the bytes to read for a path until the next version arrives.
 */
#include "store/ini_file.h"
#include "store/shared_folder.h"

#include "ini_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

const QByteArray kTable = "[FileInfo1]\r\nName=A\r\n";

// A folder with or without the sync tool's marker.
class SharedFolderWrites : public IniFolder {
protected:
    // The marker file is empty; only its presence matters.
    void share()
    {
        put(SharedFolder::kSyncMarker, {});
        // The parent of a name inside the folder gives the folder's absolute path, which
        // SharedFolder is built with.
        shared_.emplace(QFileInfo(path(u"x"_s)).absolutePath());
        ASSERT_TRUE(shared_->shared());
    }
    QDateTime mtime(const QString& name) const { return QFileInfo(path(name)).lastModified(); }

    // A new file renamed over the table, as a sync tool brings it.
    void arrive(const QString& name, const QByteArray& bytes)
    {
        // The new file is written under another name and renamed over the table; QFile::rename
        // does not overwrite an existing file, hence the remove first.
        put(u".tmp"_s, bytes);
        QFile::remove(path(name));
        ASSERT_TRUE(QFile::rename(path(u".tmp"_s), path(name)));
    }

private:
    std::optional<SharedFolder> shared_;
};

TEST_F(SharedFolderWrites, aTidyUpOfASharedTableIsSeenByTheStationAloneUntilANewFileArrives)
{
    share();
    put(u"【SONG】.ini"_s, kTable);
    // The time taken before the tidy-up shows afterwards that the file was not written at all.
    const QDateTime before = mtime(u"【SONG】.ini"_s);
    IniFile table = ini(u"【SONG】.ini"_s);
    {
        // The tidy-up mode lasts only for this scope.
        const TidyUpInMemory tidyUp;
        ASSERT_TRUE(table.writeString(u"FileInfo1"_s, u"Index"_s, u"1"_s));
    }
    EXPECT_EQ(bytes(u"【SONG】.ini"_s), kTable);
    EXPECT_EQ(mtime(u"【SONG】.ini"_s), before);
    // The same IniFile still reads the tidied value, even though the disk does not hold it.
    EXPECT_EQ(table.readString(u"FileInfo1"_s, u"Index"_s), u"1"_s);

    arrive(u"【SONG】.ini"_s, "[FileInfo1]\r\nName=B\r\n");
    EXPECT_EQ(table.readString(u"FileInfo1"_s, u"Name"_s), u"B"_s);
    // After a new file arrives, the kept tidy-up is dropped rather than laid over the new content.
    EXPECT_EQ(table.readString(u"FileInfo1"_s, u"Index"_s), QString());
}

TEST_F(SharedFolderWrites, theOperatorsChangeOfASharedTableGoesToDiskOverATidyUp)
{
    share();
    put(u"【SONG】.ini"_s, kTable);
    IniFile table = ini(u"【SONG】.ini"_s);
    {
        const TidyUpInMemory tidyUp;
        ASSERT_TRUE(table.writeString(u"FileInfo1"_s, u"Index"_s, u"1"_s));
    }
    // This write happens outside the tidy-up scope, so it lands on disk and brings the kept
    // Index=1 along, placed before Remind.
    ASSERT_TRUE(table.writeString(u"FileInfo1"_s, u"Remind"_s, u"关"_s));
    EXPECT_EQ(bytes(u"【SONG】.ini"_s), "[FileInfo1]\r\nName=A\r\nIndex=1\r\nRemind=\xb9\xd8\r\n"); // 关 in GB18030
}

TEST_F(SharedFolderWrites, aTidyUpGoesToDiskWhereTheFolderIsNotShared)
{
    put(u"【SONG】.ini"_s, kTable);
    IniFile table = ini(u"【SONG】.ini"_s);
    {
        const TidyUpInMemory tidyUp;
        ASSERT_TRUE(table.writeString(u"FileInfo1"_s, u"Index"_s, u"1"_s));
    }
    EXPECT_EQ(bytes(u"【SONG】.ini"_s), "[FileInfo1]\r\nName=A\r\nIndex=1\r\n");
}

TEST_F(SharedFolderWrites, aTableKeptInForceStaysUntilTheNextVersionArrives)
{
    // The file on disk holds bytes that are not a table, so the read below can only succeed
    // through what keepInForce supplied.
    put(u"【SONG】.ini"_s, QByteArray("\0\1\2\3", 4));
    keepInForce(path(u"【SONG】.ini"_s), kTable);
    IniFile table = ini(u"【SONG】.ini"_s);
    EXPECT_EQ(table.readString(u"FileInfo1"_s, u"Name"_s), u"A"_s);
    arrive(u"【SONG】.ini"_s, "[FileInfo1]\r\nName=C\r\n");
    EXPECT_EQ(table.readString(u"FileInfo1"_s, u"Name"_s), u"C"_s);
}

} // namespace
} // namespace tov::test
