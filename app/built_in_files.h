#pragma once

namespace tov {

class DataFolder;

// Files the program carries inside itself and puts back into the data folder when they are
// missing there. An existing file is never overwritten; a failed write goes unreported.
void restoreBuiltInFiles(const DataFolder& folder);
// A folder without an options file starts with loudness evening on; a folder copied from an
// older station has the file and sounds as before until the operator ticks the option.
void startNewOptionsFile(const DataFolder& folder);

} // namespace tov
