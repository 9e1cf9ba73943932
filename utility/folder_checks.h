#pragma once

#include <QString>
#include <QStringList>

namespace tov {

// The checks a backup or restore makes of its two folders before it copies anything, in
// the order they are made.
enum class FolderCheck {
    Passed,
    NoSource,
    NoDestination,
    SourceMissing,
    DestinationMissing,
    SameFolder, // also through a symbolic link
    SourceIsRoot,
    DestinationIsRoot,
};

// A root folder is "/" or the top folder of any mounted file system (a disk, a USB stick),
// as a drive's root was on the older platform: the data files go into a folder of it.
bool isFileSystemRoot(const QString& folder);

FolderCheck checkFolders(const QString& source, const QString& destination);
// The message that stops the command; "" for Passed.
QString folderCheckMessage(FolderCheck check);

// What each folder holds that the other lacks, relative paths compared without regard to
// letter case; and what each search had to leave out.
struct FolderComparison {
    QStringList sourceFiles;
    QStringList destinationFiles;
    QStringList sourceSkipped;
    QStringList destinationSkipped;
    QStringList missingInDestination;
    QStringList missingInSource;
};
FolderComparison compareFolders(const QString& source, const QString& destination);

} // namespace tov
