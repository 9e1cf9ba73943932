#pragma once

#include <QString>

namespace tov {

// 【FILEBAK】.ini: the two folders of the last backup or restore, as two plain text lines
// (the data folder, then the backup folder), not INI sections. A line naming a folder that
// does not exist reads as "".
struct RememberedFolders {
    static inline const QString kFileName = QStringLiteral("【FILEBAK】.ini");

    QString source;
    QString destination;

    static RememberedFolders read(const QString& path);
    bool write(const QString& path) const;
};

} // namespace tov
