#pragma once

namespace tov {

class DataFolder;

// Files the program carries inside itself and puts back into the data folder when they are
// missing there. An existing file is never overwritten; a failed write goes unreported.
void restoreBuiltInFiles(const DataFolder& folder);

} // namespace tov
