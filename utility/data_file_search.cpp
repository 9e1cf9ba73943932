#include "utility/data_file_search.h"

#include <QDir>
#include <QFileInfo>

namespace tov {
namespace {

bool hasSuffix(const QString& name, QLatin1String suffix) { return name.endsWith(suffix, Qt::CaseInsensitive); }

void search(const QDir& folder, const QString& prefix, QStringList& found)
{
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QFileInfoList files;
    QFileInfoList folders;
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')) || entry.isSymLink())
            continue;
        if (entry.isDir())
            folders.append(entry);
        else if (entry.isFile())
            files.append(entry);
    }
    for (const QLatin1String suffix : {QLatin1String(".ini"), QLatin1String(".txt")})
        for (const QFileInfo& file : files)
            if (hasSuffix(file.fileName(), suffix))
                found.append(prefix + file.fileName());
    for (const QFileInfo& sub : folders)
        search(QDir(sub.filePath()), prefix + sub.fileName() + QLatin1Char('/'), found);
}

} // namespace

bool isDataFileName(const QString& name)
{
    return hasSuffix(name, QLatin1String(".ini")) || hasSuffix(name, QLatin1String(".txt"));
}

QStringList findDataFiles(const QString& root)
{
    QStringList found;
    if (QFileInfo(root).isDir())
        search(QDir(root), QString(), found);
    return found;
}

} // namespace tov
