#pragma once

#include <QString>
#include <QtGlobal>

namespace tov {

// What tells a changed file from the one last seen: a file replaced by rename has another
// inode even where its size and time are the same.
struct FileStamp {
    bool exists = false;
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file as it stands on disk, whatever the station keeps in memory for it.
FileStamp diskStampOf(const QString& path);

} // namespace tov
