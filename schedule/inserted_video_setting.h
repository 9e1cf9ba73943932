#pragma once

#include <QString>

namespace tov {

class DisplaySeam;

// A task's inserted video (insertVIDEO): the interval and the path from the task's own file
// go to the playback window; a file without both clears the insertion.
void applyInsertedVideo(const QString& taskFile, DisplaySeam& display);

} // namespace tov
