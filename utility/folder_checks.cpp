/*
 * Checks and compares the two folders of a backup or restore. checkFolders runs its checks in a
 * fixed order and returns the first that fails, so an unset source is reported before anything
 * about the destination. folderCheckMessage turns that result into the message shown.
 * compareFolders searches both trees and, through missingFrom, lists the relative paths each side
 * lacks, matching them by their case-folded text.
 */
#include "utility/folder_checks.h"

#include "utility/data_file_search.h"

#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

namespace tov {
namespace {

// Keeps the entries of files whose case-folded form is absent from other, in their order and
// duplicates included; "A/X.INI" matches "a/x.ini". A set of other's folded paths makes each
// lookup a hash lookup.
QStringList missingFrom(const QStringList& files, const QStringList& other)
{
    QSet<QString> present;
    for (const QString& file : other)
        present.insert(file.toCaseFolded());
    QStringList missing;
    for (const QString& file : files)
        if (!present.contains(file.toCaseFolded()))
            missing.append(file);
    return missing;
}

} // namespace

bool isFileSystemRoot(const QString& folder)
{
    // canonicalFilePath resolves links and ".." and is empty for a path that does not exist, which
    // is never a root.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    if (canonical == QLatin1String("/"))
        return true;
    const QStorageInfo storage(canonical);
    // A folder is a root exactly when it is the root path of the file system that holds it: a
    // stick mounted at /media/usb is one, /media/usb/data is not.
    return storage.isValid() && QFileInfo(storage.rootPath()).canonicalFilePath() == canonical;
}

FolderCheck checkFolders(const QString& source, const QString& destination)
{
    // Trimmed, so a text of blanks counts as not set.
    if (source.trimmed().isEmpty())
        return FolderCheck::NoSource;
    if (destination.trimmed().isEmpty())
        return FolderCheck::NoDestination;
    if (!QFileInfo(source).isDir())
        return FolderCheck::SourceMissing;
    if (!QFileInfo(destination).isDir())
        return FolderCheck::DestinationMissing;
    // Both folders exist by this step, so the canonical paths are not empty. Comparing them
    // catches one folder reached through a link or written differently, such as "/data" and
    // "/data/../data".
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
        return FolderCheck::SameFolder;
    if (isFileSystemRoot(source))
        return FolderCheck::SourceIsRoot;
    if (isFileSystemRoot(destination))
        return FolderCheck::DestinationIsRoot;
    return FolderCheck::Passed;
}

QString folderCheckMessage(FolderCheck check)
{
    switch (check) {
    case FolderCheck::Passed:
        return QString();
    case FolderCheck::NoSource:
        return QStringLiteral("请设置来源文件夹！");
    case FolderCheck::NoDestination:
        return QStringLiteral("请设置目的文件夹！");
    case FolderCheck::SourceMissing:
        return QStringLiteral("来源文件夹不存在！");
    case FolderCheck::DestinationMissing:
        return QStringLiteral("目的文件夹不存在！");
    case FolderCheck::SameFolder:
        return QStringLiteral("来源文件夹和目的文件夹不能相同！");
    case FolderCheck::SourceIsRoot:
        return QStringLiteral("尚不支持来源文件夹从根目录开始！");
    case FolderCheck::DestinationIsRoot:
        return QStringLiteral("尚不支持来目的件夹从根目录开始！");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return QString();
}

FolderComparison compareFolders(const QString& source, const QString& destination)
{
    FolderComparison c;
    DataFileTree sourceTree = searchDataFiles(source);
    DataFileTree destinationTree = searchDataFiles(destination);
    c.sourceFiles = std::move(sourceTree.files);
    c.sourceSkipped = std::move(sourceTree.skipped);
    c.destinationFiles = std::move(destinationTree.files);
    c.destinationSkipped = std::move(destinationTree.skipped);
    // Both directions are computed from the same two searches, so a file present on both sides
    // appears in neither list.
    c.missingInDestination = missingFrom(c.sourceFiles, c.destinationFiles);
    c.missingInSource = missingFrom(c.destinationFiles, c.sourceFiles);
    return c;
}

} // namespace tov
