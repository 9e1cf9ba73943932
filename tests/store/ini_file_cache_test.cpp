#include "store/ini_file.h"
#include "tests/store/ini_folder.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

namespace tov::test {
namespace {

using IniFileCache = IniFolder;

const QByteArray kBefore = "[a]\r\nk=1\r\n";

void rewrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

timespec modified(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mtim;
}

void setModified(const QString& path, timespec time)
{
    const timespec times[2] = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Two changes within one tick of the file clock leave the same size, inode and time.
void rewriteWithinOneTick(const QString& path, const QByteArray& bytes)
{
    const timespec time = modified(path);
    rewrite(path, bytes);
    setModified(path, time);
}

TEST_F(IniFileCache, SeesChangesMadeBehindItsBack)
{
    const struct {
        const char* what;
        std::function<void(const QString&)> change;
        QString value;
        QByteArray afterWrite;
    } cases[] = {
        {"rewritten in place, same size", [](const QString& p) { rewrite(p, "[a]\r\nk=2\r\n"); }, "2",
         "[a]\r\nk=2\r\nn=3\r\n"},
        {"rewritten within one tick of the file clock", [](const QString& p) { rewriteWithinOneTick(p, "[a]\r\nk=2\r\n"); },
         "2", "[a]\r\nk=2\r\nn=3\r\n"},
        {"grown", [](const QString& p) { rewrite(p, "[a]\r\nk=22\r\nx=1\r\n"); }, "22", "[a]\r\nk=22\r\nx=1\r\nn=3\r\n"},
        {"replaced by another file", [](const QString& p) {
             rewrite(p + ".new", "[a]\r\nk=4\r\n");
             ASSERT_EQ(::rename(QFile::encodeName(p + ".new").constData(), QFile::encodeName(p).constData()), 0);
         }, "4", "[a]\r\nk=4\r\nn=3\r\n"},
        {"deleted", [](const QString& p) { QFile::remove(p); }, "", "[a]\r\nn=3\r\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("case%1.ini").arg(n++);
        put(name, kBefore);
        // Ahead of the clock, the file stays within its last tick however slow the test runs.
        setModified(path(name), {modified(path(name)).tv_sec + 3600, 123456789});
        IniFile file = ini(name);
        ASSERT_EQ(file.readWhole("a", "k"), "1");
        c.change(path(name));
        EXPECT_EQ(file.readWhole("a", "k"), c.value);
        // A write starts from the file on disk, not from what was cached.
        EXPECT_TRUE(file.writeString("a", "n", "3"));
        EXPECT_EQ(bytes(name), c.afterWrite);
    }
}

// A snapshot reads what IniFile read at that moment, cut and counted the same way; a change
// behind its back shows in the next snapshot only.
TEST_F(IniFileCache, ASnapshotReadsTheFileAsItWasWhenTaken)
{
    put("t.ini", "[a]\r\nk=\" 12abc \"\r\nlong=" + QByteArray(120, 'x') + "\r\n2item=p\r\n1item=q\r\n");
    const IniFile file = ini("t.ini");
    const IniSnapshot before(file);
    const QString whole = file.readWhole("a", "k");
    const int number = file.readInt("a", "k");
    const QString cut = file.readString("a", "long");
    const QStringList keys = file.keyNames("a");
    rewrite(path("t.ini"), "[a]\r\nk=7\r\n");

    EXPECT_EQ(before.readWhole("A", "K"), whole);
    EXPECT_EQ(before.readInt("a", "k"), number);
    EXPECT_EQ(before.readString("a", "long"), cut);
    EXPECT_EQ(cut.size(), 99);
    EXPECT_EQ(before.readWhole("a", "long").size(), 120);
    EXPECT_EQ(before.keyNames("a"), keys);
    EXPECT_EQ(keys.size(), 4);
    EXPECT_EQ(before.readWhole("missing", "k"), "");
    const IniSnapshot after(file);
    EXPECT_EQ(after.readInt("a", "k"), 7);
    EXPECT_EQ(after.keyNames("a"), QStringList({"k"}));
}

} // namespace
} // namespace tov::test
