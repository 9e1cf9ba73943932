#include "platform/sim_clock.h"
#include "platform/trace.h"
#include "station/message_log.h"
#include "store/gb18030.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace tov;

namespace {

class MessageLogTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("【PLAYLOG】.txt")); }

    QByteArray fileBytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    void writeFile(const QString& text) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gb18030::encode(text));
    }

    QTemporaryDir dir;
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5))};
    platform::Trace trace{clock};
    MessageLog log{path(), clock, trace};
};

TEST_F(MessageLogTest, appendKeepsTheFileInCodePage936WithCrLf)
{
    log.append(log.stamped(QStringLiteral("文件错误:a.mp3")));
    log.append(QStringLiteral("第二条"));

    EXPECT_EQ(fileBytes(), gb18030::encode(QStringLiteral("[2026-12-14 09:30:05]文件错误:a.mp3\r\n第二条\r\n")));
    EXPECT_EQ(fileBytes().left(4), QByteArray("[202"));
    EXPECT_TRUE(fileBytes().contains(QByteArray("\xCE\xC4\xBC\xFE", 4))); // 文件 in code page 936
    EXPECT_EQ(log.logCount(), 2);
    EXPECT_EQ(log.countLabel(), QStringLiteral("2条"));
}

TEST_F(MessageLogTest, afterARestartTheFirstMessageStartsOnItsOwnLine)
{
    struct Case {
        const char* stored;
        int countAfterLoad;
    } cases[] = {
        {"甲\r\n乙\r\n", 2},
        {"甲\r\n乙", 2}, // a hand-edited file that lost its last line break
    };
    for (const Case& c : cases) {
        writeFile(QString::fromUtf8(c.stored));
        MessageLog restarted(path(), clock, trace);
        restarted.load();
        EXPECT_EQ(restarted.logCount(), c.countAfterLoad) << c.stored;
        restarted.append(QStringLiteral("丙"));
        EXPECT_EQ(fileBytes(), gb18030::encode(QStringLiteral("甲\r\n乙\r\n丙\r\n"))) << c.stored;
    }
}

TEST_F(MessageLogTest, emptyLinesAreNotSaved)
{
    writeFile(QStringLiteral("a\r\n\r\n\r\nb\r\n\r\n"));
    log.load();
    EXPECT_EQ(fileBytes(), QByteArray("a\r\nb\r\n"));

    log.setText(QStringLiteral("x\n\ny\n"));
    EXPECT_EQ(fileBytes(), QByteArray("x\r\ny\r\n"));
}

TEST_F(MessageLogTest, messagePastThirtyThousandReplacesTheLog)
{
    QString many;
    for (int i = 0; i < MessageLog::kResetAfter; ++i)
        many += QStringLiteral("line %1\r\n").arg(i);
    writeFile(many);
    log.load();
    ASSERT_EQ(log.logCount(), MessageLog::kResetAfter);

    log.append(QStringLiteral("one too many"));

    EXPECT_EQ(log.text(), QStringLiteral("[2026-12-14 09:30:05]消息已超出30000条,已自动清空"));
    EXPECT_EQ(log.countLabel(), QString());
    EXPECT_EQ(log.logCount(), 0);
    EXPECT_EQ(fileBytes(), gb18030::encode(log.text() + QStringLiteral("\r\n")));
}

TEST_F(MessageLogTest, clearLeavesAnEmptyFile)
{
    log.append(QStringLiteral("a"));
    log.clear();
    EXPECT_EQ(fileBytes(), QByteArray());
    EXPECT_EQ(log.logCount(), 0);
    EXPECT_EQ(log.countLabel(), QString());
    log.append(QStringLiteral("b"));
    EXPECT_EQ(fileBytes(), QByteArray("b\r\n"));
}

TEST_F(MessageLogTest, panelPopsUpOnlyWhenAsked)
{
    QSignalSpy panel(&log, &MessageLog::panelRequested);
    log.append(QStringLiteral("quiet"));
    EXPECT_EQ(panel.count(), 0);
    log.setPopUp(true);
    log.append(QStringLiteral("loud"));
    EXPECT_EQ(panel.count(), 1);
}

TEST_F(MessageLogTest, missingFileLoadsAnEmptyLog)
{
    log.load();
    EXPECT_EQ(log.text(), QString());
    EXPECT_EQ(log.logCount(), 0);
    log.append(QStringLiteral("first"));
    EXPECT_EQ(fileBytes(), QByteArray("first\r\n"));
}

} // namespace

namespace {

struct FileIdentity {
    qint64 inode = -1;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? FileIdentity{qint64(st.st_ino)} : FileIdentity{};
}

// A new line is added to the file where it is (the same file, not a replacement); the whole
// file is written again only when the clean-up changes what is there.
TEST_F(MessageLogTest, newLinesAreAppendedAndOnlyTheCleanUpRewrites)
{
    writeFile(QStringLiteral("[2026-12-13 08:00:00]旧\r\n"));
    const FileIdentity before = identityOf(path());
    log.load();
    EXPECT_EQ(identityOf(path()), before) << "a clean log is not rewritten at load";

    log.append(QStringLiteral("一"));
    log.append(QStringLiteral("二\n\n三"));
    EXPECT_EQ(identityOf(path()), before) << "lines are appended, not rewritten";
    EXPECT_EQ(fileBytes(), gb18030::encode(QStringLiteral("[2026-12-13 08:00:00]旧\r\n一\r\n二\r\n三\r\n")));

    log.setText(QStringLiteral("改过的"));
    EXPECT_EQ(fileBytes(), gb18030::encode(QStringLiteral("改过的\r\n")));
}

// A FIFO where the play log belongs (no reader, no writer ever comes) holds neither the load
// nor a new line up; the log goes on in the box.
TEST_F(MessageLogTest, aFifoInThePlayLogsPlaceHoldsNothingUp)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    log.load();
    log.append(QStringLiteral("一"));
    EXPECT_EQ(log.text(), QStringLiteral("一"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(MessageLogTest, aLogWithEmptyLinesIsCleanedOnceAtLoad)
{
    writeFile(QStringLiteral("甲\r\n\r\n乙"));
    log.load();
    EXPECT_EQ(fileBytes(), gb18030::encode(QStringLiteral("甲\r\n乙\r\n")));
    const FileIdentity cleaned = identityOf(path());
    log.append(QStringLiteral("丙"));
    EXPECT_EQ(identityOf(path()), cleaned);
    EXPECT_EQ(fileBytes(), gb18030::encode(QStringLiteral("甲\r\n乙\r\n丙\r\n")));
}

} // namespace

// A message quoting a runaway value (a title of megabytes) once put all of it into the play
// log at every start, until the log grew past what a start reads back: a message keeps its
// start, in the file and in the trace.
TEST_F(MessageLogTest, aRunawayMessageKeepsOnlyItsStart)
{
    const QString title(1'000'000, QChar(u'题'));
    QStringList traced;
    QObject::connect(&trace, &platform::Trace::recorded, [&traced](const QDateTime&, const QString&, const QJsonObject& f) {
        traced << f.value(QStringLiteral("text")).toString();
    });
    log.append(log.stamped(title));

    const QString kept = log.stamped(title).first(MessageLog::kMaxMessageChars) + QStringLiteral("…");
    EXPECT_EQ(fileBytes(), gb18030::encode(kept + QStringLiteral("\r\n")));
    EXPECT_EQ(traced, QStringList{kept});
    EXPECT_EQ(log.text(), kept);
}
