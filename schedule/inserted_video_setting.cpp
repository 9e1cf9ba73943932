/*
 * Reads the InsertVideo interval and path from the task's file and passes them to the playback
 * window, clearing any earlier insertion first.
 */
#include "schedule/inserted_video_setting.h"

#include "station/seams.h"
#include "store/ini_file.h"

namespace tov {

void applyInsertedVideo(const QString& taskFile, DisplaySeam& display)
{
    display.clearInsertion(false);
    IniFile ini;
    ini.setPath(taskFile);
    const QString section = QStringLiteral("InsertVideo");
    const int minutes = ini.readInt(section, QStringLiteral("PlayInterval"));
    const QString video = ini.readWhole(section, QStringLiteral("InsertVideoPath"));
    // A path shorter than two characters or an interval of 0 clears instead.
    if (video.size() >= 2 && minutes != 0)
        display.setInsertion(minutes, video);
    else
        display.clearInsertion(false);
}

} // namespace tov
