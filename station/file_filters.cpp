/*
 * Builds the file choosers' Qt filter strings from pipe-separated name and pattern pairs. media
 * and video add one entry per distinct pattern of the combined entry, then qtFilter converts the
 * whole.
 */
#include "station/file_filters.h"

#include <QStringList>

namespace tov::filters {
namespace {

const QString kMedia = QStringLiteral(
    "All Files (*.*)|*.*|AV_Type Files|*.mp3;*.rmvb;*.rm;*.swf;*.mp4;*.midi;*.VOB;*.mov;*.dvd;*.mpeg;*.asf;"
    "*.wma;*.dat;*.wav;*.avi;*.mov;*.wmv;*.mid;*.rmi;*.ts;*.mkv;*.tp;*.cue;*.flac;*.ape");
const QString kVideo = QStringLiteral(
    "All Files (*.*)|*.*|AV_Type Files|*.rmvb;*.rm;*.swf;*.mp4;*.VOB;*.mov;*.dvd;*.mpeg;*.asf;*.dat;*.avi;*.wmv;"
    "*.ts;*.mkv;*.tp");

// One more entry per type of the second entry, each type once.
QString withSingleTypes(const QString& pipeFilter)
{
    QStringList types;
    // Fields 0 to 3 are name, patterns, name, patterns, so section 3 is the combined list; *.mov,
    // listed twice, is kept once.
    for (const QString& pattern : pipeFilter.section(QLatin1Char('|'), 3, 3).split(QLatin1Char(';')))
        if (!types.contains(pattern))
            types << pattern;
    QString filter = pipeFilter;
    for (const QString& pattern : types)
        filter += QLatin1Char('|') + pattern.mid(2) + QLatin1Char('|') + pattern;
    return filter;
}

} // namespace

QString media() { return qtFilter(withSingleTypes(kMedia)); }
QString video() { return qtFilter(withSingleTypes(kVideo)); }
QString pictures() { return qtFilter(QStringLiteral("(*.bmp;*.jpg)|*.bmp;*.jpg")); }
QString rtf() { return qtFilter(QStringLiteral("(*.rtf)|*.rtf")); }

QString qtFilter(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList entries;
    // Fields are read two at a time; an odd trailing field is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The name is cut before its first "(", so "(*.bmp;*.jpg)" leaves an empty name and the
        // entry is only "(*.bmp *.jpg)".
        const QString name = parts[i].section(QLatin1Char('('), 0, 0).trimmed();
        QString patterns = parts[i + 1];
        const QString list = QLatin1Char('(') + patterns.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
        entries << (name.isEmpty() ? list : name + QLatin1Char(' ') + list);
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace tov::filters
