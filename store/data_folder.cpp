#include "store/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tov {

DataFolder::DataFolder(QString root) : root_(QDir::cleanPath(std::move(root))) {}

QString DataFolder::file(const QString& name) const { return root_ + QLatin1Char('/') + name; }

QString DataFolder::choose(const QString& explicitDir, const QString& programDir)
{
    QString dir = explicitDir;
    if (dir.isEmpty()) {
        const QFileInfo program(programDir);
        dir = program.isDir() && program.isWritable()
            ? programDir
            : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tovplayer");
    }
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

} // namespace tov
