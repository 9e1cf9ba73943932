/*
 * Builds the Qt file-dialog filter strings for the advertising window's choosers. The media and
 * video filters come from one builder over a list of types, while the picture and RTF filters are
 * fixed strings.
 */
#include "advertising/chooser_filters.h"

#include <QStringList>

namespace tov::advertising_filters {
namespace {

const QStringList kMediaTypes{"mp3", "rmvb", "rm",  "swf", "mp4", "midi", "VOB", "mov",  "dvd", "mpeg", "asf", "wma",
                              "wav", "dat",  "avi", "wmv", "mid", "rmi",  "ts",  "mkv",  "tp",  "cue",  "flac", "ape"};
// The media types without the ones that hold only sound.
const QStringList kVideoTypes{"rmvb", "rm", "swf", "mp4", "VOB", "mov", "dvd", "mpeg",
                              "asf",  "dat", "avi", "wmv", "ts",  "mkv", "tp"};

// For name "X" and types {"mp3", "wav"} this gives "All Files (*.*);;X (*.mp3 *.wav);;mp3
// (*.mp3);;wav (*.wav)", so the combined entry always comes second.
QString withTypes(const QString& name, const QStringList& types)
{
    QStringList entries{QStringLiteral("All Files (*.*)")};
    QStringList patterns;
    for (const QString& type : types)
        patterns << QStringLiteral("*.") + type;
    entries << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    for (const QString& type : types)
        entries << type + QStringLiteral(" (*.") + type + QLatin1Char(')');
    return entries.join(QStringLiteral(";;"));
}

} // namespace

// The operator has always seen "(*.bmp;*.jpg)"; PNG and JPEG under its long name show too.
QString pictures() { return QStringLiteral("(*.bmp;*.jpg) (*.bmp *.jpg *.jpeg *.png)"); }
QString media() { return withTypes(QStringLiteral("AV_Type Files"), kMediaTypes); }
QString video() { return withTypes(QStringLiteral("Video Files"), kVideoTypes); }
QString rtf() { return QStringLiteral("(*.rtf) (*.rtf)"); }

} // namespace tov::advertising_filters
