#include "app/program_places.h"

#include "station/program_info.h"

#include <QDir>
#include <QFileInfo>

namespace tov {

// Counts as installed when the help file exists under ../share/tovplayer; then no data candidate,
// otherwise both places are programDir.
ProgramPlaces programPlaces(const QString& programDir)
{
    const QString shared = QDir::cleanPath(programDir + QStringLiteral("/../share/tovplayer"));
    if (QFileInfo(QDir(shared).filePath(kHelpFile)).isFile())
        return {shared, true, QString()};
    return {programDir, false, programDir};
}

} // namespace tov
