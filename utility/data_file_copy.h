#pragma once

#include <QString>

namespace tov {

// What became of one data file copied or moved from one folder tree into another.
struct FileOutcome {
    enum Kind {
        Done,
        AlreadyThere, // the target exists and was left as it was
        Vanished,     // the file was gone by the time it was copied
        Failed,
    };
    Kind kind = Done;
    QString reason; // for Failed
};

// Copies fromRoot/relative to toRoot/relative, making the folders on the way, and flushes the
// copy to disk. An existing target is never overwritten. A symbolic link on either side is not followed, so nothing
// is read from or written to outside the two folders.
FileOutcome copyDataFile(const QString& fromRoot, const QString& relative, const QString& toRoot);
// The same as a rename, for a file that must leave fromRoot; both roots on one file system.
FileOutcome moveDataFile(const QString& fromRoot, const QString& relative, const QString& toRoot);

} // namespace tov
