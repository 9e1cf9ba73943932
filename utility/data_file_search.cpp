/*
 * Lists a folder tree's data files as root-relative paths by a depth-first walk. search reads one
 * folder through QDir and sorts its entries into links, sub-folders and plain files. It records
 * links and undecodable names in the tree's skipped list, appends the folder's data files, then
 * recurses into each sub-folder with a longer prefix. undecodableEntries reads the same folder
 * again through raw readdir, because QDir cannot show names whose bytes do not decode.
 * searchDataFiles starts the walk only when root is a folder, so a missing root gives an empty
 * tree.
 */
#include "utility/data_file_search.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace tov {
namespace {

bool hasSuffix(const QString& name, QLatin1String suffix) { return name.endsWith(suffix, Qt::CaseInsensitive); }

// Names that do not survive the trip through a QString cannot be opened by it: they are only
// named, with the bytes that do not decode shown as replacement characters.
QStringList undecodableEntries(const QString& folder)
{
    QStringList names;
    // When the folder cannot be opened, the list comes back empty.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        const QString name = QFile::decodeName(raw);
        // A name counts as undecodable when encoding its decoded form does not give back the raw
        // bytes. Names starting with ".", "." and ".." among them, are passed over, as search
        // does.
        if (raw.startsWith('.') || QFile::encodeName(name) == raw)
            continue;
        struct stat status {};
        // AT_SYMLINK_NOFOLLOW means a link to a folder is not taken for a folder here.
        const bool folderEntry = ::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
                                 && S_ISDIR(status.st_mode);
        if (folderEntry || isDataFileName(name))
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

void search(const QDir& folder, const QString& prefix, DataFileTree& tree)
{
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    QFileInfoList files;
    QFileInfoList folders;
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        // This test comes before isDir because QFileInfo's isDir and isFile follow a link; without
        // it, a link to a folder would be searched.
        if (entry.isSymLink()) {
            if (entry.isDir() || isDataFileName(entry.fileName()))
                tree.skipped.append(prefix + entry.fileName() + QStringLiteral("：是符号链接，不跟随"));
        } else if (entry.isDir()) {
            folders.append(entry);
        } else if (entry.isFile()) {
            files.append(entry);
        }
    }
    for (const QString& name : undecodableEntries(folder.path()))
        tree.skipped.append(prefix + name + QStringLiteral("：文件名不是有效的 UTF-8 编码，无法打开"));
    // Two passes over the sorted files put every ".ini" before any ".txt": for a.txt, b.ini, c.ini
    // the order is b.ini, c.ini, a.txt.
    for (const QLatin1String suffix : {QLatin1String(".ini"), QLatin1String(".txt")})
        for (const QFileInfo& file : files)
            if (hasSuffix(file.fileName(), suffix))
                tree.files.append(prefix + file.fileName());
    for (const QFileInfo& sub : folders)
        search(QDir(sub.filePath()), prefix + sub.fileName() + QLatin1Char('/'), tree);
}

} // namespace

bool isDataFileName(const QString& name)
{
    return hasSuffix(name, QLatin1String(".ini")) || hasSuffix(name, QLatin1String(".txt"));
}

DataFileTree searchDataFiles(const QString& root)
{
    DataFileTree tree;
    if (QFileInfo(root).isDir())
        search(QDir(root), QString(), tree);
    return tree;
}

QStringList findDataFiles(const QString& root) { return searchDataFiles(root).files; }

} // namespace tov
