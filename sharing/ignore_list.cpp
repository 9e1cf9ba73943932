#include "sharing/ignore_list.h"

#include "store/regular_file.h"
#include "store/text_file.h"

#include <QDir>

namespace tov::ignore_list {

QStringList ownPatterns()
{
    return {
        QStringLiteral("【PLAYLOG】.txt"),        // the message log
        QStringLiteral("【播放记录】.db"),        // the play history
        QStringLiteral("【播放记录】.db-wal"),
        QStringLiteral("【播放记录】.db-shm"),
        QStringLiteral("【播放记录】.db.损坏*"),  // a broken history put aside
        QStringLiteral(".tovplayer.lock"),        // the running copy's lock
        QStringLiteral("【FILEBAK】.ini"),        // this station's backup folders
        QStringLiteral(".还原记录"),              // an unfinished restore
        QStringLiteral(".还原暂存"),
        QStringLiteral(".还原前原文件"),
        QStringLiteral("TONE.wav"),               // put back at every start when missing
    };
}

QString withOwnPatterns(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList missing;
    for (const QString& pattern : ownPatterns())
        if (!lines.contains(pattern))
            missing << pattern;
    if (missing.isEmpty())
        return text;
    qsizetype end = lines.indexOf(kBlockEnd);
    if (end < 0 || !lines.mid(0, end).contains(kBlockStart)) {
        lines << kBlockStart << kBlockEnd;
        end = lines.size() - 1;
    }
    for (qsizetype i = 0; i < missing.size(); ++i)
        lines.insert(end + i, missing[i]);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool update(const QString& folder)
{
    const QString path = QDir(folder).filePath(kFileName);
    const FileRead read = readRegularFile(path);
    if (read.status != FileRead::Read && read.status != FileRead::Missing)
        return false; // not ours to replace
    // Syncthing reads the file as UTF-8.
    const QString text = QString::fromUtf8(read.bytes);
    const QString updated = withOwnPatterns(text);
    return updated == text || writeWholeFile(path, updated.toUtf8());
}

} // namespace tov::ignore_list
