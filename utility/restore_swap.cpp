#include "utility/restore_swap.h"

#include "utility/data_file_copy.h"
#include "utility/data_file_search.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tov {
namespace {

QStringList topDataFiles(const QString& folder)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System, QDir::Name))
        if (isDataFileName(name) && !name.startsWith(QLatin1Char('.')))
            names.append(name);
    return names;
}

QSet<QString> caseFolded(const QStringList& files)
{
    QSet<QString> set;
    for (const QString& file : files)
        set.insert(file.toCaseFolded());
    return set;
}

// Puts the data folder back: what moved in goes, what was held returns.
void rollBack(const QString& dataFolder, const QString& holding, const QStringList& movedIn, const QStringList& held)
{
    for (const QString& file : movedIn)
        QFile::remove(dataFolder + QLatin1Char('/') + file);
    for (const QString& name : held)
        QFile::rename(holding + QLatin1Char('/') + name, dataFolder + QLatin1Char('/') + name);
}

QString swap(const QString& dataFolder, const QString& staging, const QString& holding, const QStringList& staged)
{
    if (!QDir().mkpath(holding))
        return QStringLiteral("无法创建文件夹：") + holding;
    QStringList held;
    for (const QString& name : topDataFiles(dataFolder)) {
        if (!QFile::rename(dataFolder + QLatin1Char('/') + name, holding + QLatin1Char('/') + name)) {
            rollBack(dataFolder, holding, {}, held);
            return QStringLiteral("无法移开原文件：") + name;
        }
        held.append(name);
    }
    const QSet<QString> remaining = caseFolded(findDataFiles(dataFolder));
    QStringList movedIn;
    for (const QString& file : staged) {
        if (remaining.contains(file.toCaseFolded()))
            continue;
        const FileOutcome outcome = moveDataFile(staging, file, dataFolder);
        if (outcome.kind == FileOutcome::Done) {
            movedIn.append(file);
        } else if (outcome.kind != FileOutcome::AlreadyThere) {
            rollBack(dataFolder, holding, movedIn, held);
            return file + QStringLiteral("：") + (outcome.reason.isEmpty() ? QStringLiteral("文件已不存在") : outcome.reason);
        }
    }
    return QString();
}

bool holdsSomething(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isSymLink() || (info.exists() && !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

} // namespace

void removeStagingFolder(const QString& folder)
{
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

QString swapInStagedFiles(const QString& dataFolder, const QString& staging, const QString& holding,
                          const QStringList& staged)
{
    // An earlier restore cut off half way left the station's own files there.
    if (holdsSomething(holding)) {
        removeStagingFolder(staging);
        return QStringLiteral("上次还原留下的原文件还在，请先取回：") + holding;
    }
    QString problem = swap(dataFolder, staging, holding, staged);
    removeStagingFolder(staging);
    // The replaced files go; after a failure whatever could not be put back stays there.
    if (problem.isEmpty())
        removeStagingFolder(holding);
    else if (!QDir().rmdir(holding) && holdsSomething(holding))
        problem += QStringLiteral("\n原文件在：") + holding;
    return problem;
}

} // namespace tov
