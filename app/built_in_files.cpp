#include "app/built_in_files.h"

#include "store/data_folder.h"
#include "store/memory_writes.h"
#include "store/text_file.h"

#include <QFile>

namespace tov {

void restoreBuiltInFiles(const DataFolder& folder)
{
    const QString target = folder.file(DataFolder::kTone);
    // A run that keeps its writes in memory leaves the folder as it found it.
    if (writesKeptInMemory() || QFile::exists(target))
        return;
    QFile source(QStringLiteral(":/builtin/TONE.wav"));
    if (!source.open(QIODevice::ReadOnly))
        return;
    writeWholeFile(target, source.readAll()); // a tone that cannot be put back stays missing
}

} // namespace tov
