/*
 * Reads and writes the two remembered folders as two GB18030 text lines. read keeps a line only
 * when it names an existing folder.
 */
#include "utility/remembered_folders.h"

#include "store/text_file.h"

#include <QFileInfo>
#include <QStringList>

namespace tov {
namespace {

QString existingFolder(const QStringList& lines, int index)
{
    // value gives "" for a missing line, so an empty or one-line file reads with an empty
    // destination. Trimming drops the "\r" that splitting "\r\n" lines on "\n" leaves.
    const QString folder = lines.value(index).trimmed();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

RememberedFolders RememberedFolders::read(const QString& path)
{
    const QStringList lines = readGb18030Text(path).split(QLatin1Char('\n'));
    return {existingFolder(lines, 0), existingFolder(lines, 1)};
}

bool RememberedFolders::write(const QString& path) const
{
    // Each line ends in "\r\n", which read's trimming removes again.
    return writeGb18030Text(path, source + QStringLiteral("\r\n") + destination + QStringLiteral("\r\n"));
}

} // namespace tov
