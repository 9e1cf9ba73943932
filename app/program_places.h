#pragma once

#include <QString>

namespace tov {

// Where the program finds the files it carries (the help page, the prompt tone): beside
// itself when run from its build folder, under <prefix>/share/tovplayer when installed in
// <prefix>/bin. An installed program never keeps its data beside itself.
struct ProgramPlaces {
    QString sharedFiles;
    bool installed = false;
    // The folder DataFolder::choose may take for the data: none when installed.
    QString dataCandidate;
};

ProgramPlaces programPlaces(const QString& programDir);

} // namespace tov
