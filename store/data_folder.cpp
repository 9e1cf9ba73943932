/*
 * Resolves the station's data folder and builds paths in it. locate picks the folder without
 * touching the disk, choose picks the same one and creates it, and file joins a name to the
 * cleaned root.
 */
#include "store/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tov {

DataFolder::DataFolder(QString root) : root_(QDir::cleanPath(std::move(root))) {}

QString DataFolder::file(const QString& name) const { return root_ + QLatin1Char('/') + name; }

QString DataFolder::locate(const QString& explicitDir, const QString& programDir)
{
    QString dir = explicitDir;
    if (dir.isEmpty()) {
        const QFileInfo program(programDir);
        // Only an empty explicitDir falls back; a relative result is made absolute against the
        // current directory.
        dir = program.isDir() && program.isWritable()
            ? programDir
            : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tovplayer");
    }
    return QDir(dir).absolutePath();
}

QString DataFolder::choose(const QString& explicitDir, const QString& programDir)
{
    const QString dir = locate(explicitDir, programDir);
    QDir().mkpath(dir);
    return dir;
}

} // namespace tov
