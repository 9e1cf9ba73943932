/*
 * Checks how the station merges its own patterns into the sync tool's ignore file: first as text,
 * through withOwnPatterns, then on disk, through update. Patterns are added only where missing,
 * inside a block between the start and end markers. The operator's own lines are kept ahead of the
 * block.
 */
#include "sharing/ignore_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// Builds the station's block: start marker, patterns, end marker, each on its own line and ending
// in a newline.
QString block(const QStringList& patterns)
{
    return (QStringList{ignore_list::kBlockStart} + patterns + QStringList{ignore_list::kBlockEnd}).join(u'\n') + u'\n';
}

TEST(IgnoreList, theStationAddsOnlyWhatIsMissingAndKeepsTheOperatorsLines)
{
    const QStringList own = ignore_list::ownPatterns();
    const QStringList withoutTone = own.mid(0, own.size() - 1);
    // The cases below rely on TONE.wav being the last pattern, so that withoutTone differs from
    // own only by TONE.wav.
    ASSERT_EQ(own.last(), u"TONE.wav"_s);
    const struct {
        const char* what;
        QString before;
        QString after;
    } cases[] = {
        {"no file yet", QString(), block(own)},
        {"the operator's lines stay first", u"// shop notes\r\n*.bak\r\n"_s, u"// shop notes\n*.bak\n"_s + block(own)},
        {"a pattern the operator named already is not named twice", u"TONE.wav\n"_s,
         u"TONE.wav\n"_s + block(withoutTone)},
        {"a block missing a pattern gets it inside the block", block(withoutTone) + u"*.bak\n"_s,
         block(own) + u"*.bak\n"_s},
        {"a whole block stays byte for byte", u"*.bak"_s + u'\n' + block(own).chopped(1), u"*.bak"_s + u'\n' + block(own).chopped(1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ignore_list::withOwnPatterns(c.before), c.after) << c.what;
}

TEST(IgnoreList, aCompleteListIsLeftUntouchedOnDisk)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(ignore_list::kFileName);
    ASSERT_TRUE(ignore_list::update(dir.path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), block(ignore_list::ownPatterns()));
    file.close();
    // Nothing is missing on the second update, so the file is not written again and its
    // modification time stays the same.
    const QDateTime written = QFileInfo(path).lastModified();
    ASSERT_TRUE(ignore_list::update(dir.path()));
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
}

} // namespace
} // namespace tov::test
