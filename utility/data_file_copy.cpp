/*
 * Copies or moves one data file, named by its path relative to a root, to the same relative place
 * under another root. Both share obstacle(): no symbolic link on the way to the source, the source
 * a regular file, nothing at the target, and the target's folders made level by level without
 * following links. A copy is written in 1 MiB chunks, flushed and synced to disk, and removed
 * again if anything fails; a move is a rename.
 */
#include "utility/data_file_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <unistd.h>

namespace tov {
namespace {

FileOutcome failed(const QString& reason) { return {FileOutcome::Failed, reason}; }

// Whether any part of root/relative below root is a symbolic link.
bool passesALink(const QString& root, const QString& relative)
{
    QString path = root;
    // For "sub/a.ini" this checks root/sub and then root/sub/a.ini; the root itself is not
    // checked.
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isSymLink())
            return true;
    }
    return false;
}

// The folders of toRoot/relative below toRoot, one level after the other; "" when they stand.
QString makeFolders(const QString& toRoot, const QString& relative)
{
    QString path = toRoot;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The last part is the file name, so "x/y/a.ini" makes only x and x/y.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += QLatin1Char('/') + parts[i];
        const QFileInfo folder(path);
        if (folder.isSymLink())
            return QStringLiteral("文件夹是符号链接，不跟随：") + path;
        if (folder.exists() && !folder.isDir())
            return QStringLiteral("同名文件挡住了文件夹：") + path;
        if (!folder.exists() && !QDir().mkdir(path))
            return QStringLiteral("无法创建文件夹：") + path;
    }
    return QString();
}

// What stops a file from leaving fromRoot for toRoot, if anything.
std::optional<FileOutcome> obstacle(const QString& fromRoot, const QString& relative, const QString& toRoot)
{
    const QString source = fromRoot + QLatin1Char('/') + relative;
    const QString target = toRoot + QLatin1Char('/') + relative;
    if (passesALink(fromRoot, relative))
        return failed(QStringLiteral("是符号链接，不跟随"));
    // A missing source, or a folder in its place, counts as vanished.
    if (!QFileInfo(source).isFile())
        return FileOutcome{FileOutcome::Vanished, QString()};
    const QFileInfo existing(target);
    // exists() follows links and is false for a dangling link, so isSymLink() is needed to catch
    // that case.
    if (existing.exists() || existing.isSymLink())
        return FileOutcome{FileOutcome::AlreadyThere, QString()};
    // Folders are made only after the other checks pass, so a refused file leaves none behind.
    if (const QString reason = makeFolders(toRoot, relative); !reason.isEmpty())
        return failed(reason);
    return std::nullopt;
}

// The whole file, on disk before the copy counts as made.
QString copyBytes(QFile& source, QFile& target)
{
    constexpr qint64 kChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        // An empty read without an error is just the end; an empty source yields an empty, synced
        // target.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return source.errorString();
        if (target.write(chunk) != chunk.size())
            return target.errorString();
    }
    // flush() moves Qt's buffer to the descriptor before fsync() can put it on disk.
    if (!target.flush() || ::fsync(target.handle()) != 0)
        return QStringLiteral("无法写入磁盘");
    return QString();
}

} // namespace

FileOutcome copyDataFile(const QString& fromRoot, const QString& relative, const QString& toRoot)
{
    if (const auto stop = obstacle(fromRoot, relative, toRoot))
        return *stop;
    QFile source(fromRoot + QLatin1Char('/') + relative);
    if (!source.open(QIODevice::ReadOnly))
        return failed(source.errorString());
    // NewOnly: a file or a link that appeared at the target meanwhile is neither replaced
    // nor written through.
    QFile target(toRoot + QLatin1Char('/') + relative);
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failed(target.errorString());
    const QString problem = copyBytes(source, target);
    if (!problem.isEmpty()) {
        // A partial target would count as already there next time, so it is removed.
        target.remove();
        return failed(problem);
    }
    return {};
}

FileOutcome moveDataFile(const QString& fromRoot, const QString& relative, const QString& toRoot)
{
    if (const auto stop = obstacle(fromRoot, relative, toRoot))
        return *stop;
    QFile source(fromRoot + QLatin1Char('/') + relative);
    if (!source.rename(toRoot + QLatin1Char('/') + relative))
        return failed(source.errorString());
    return {};
}

} // namespace tov
