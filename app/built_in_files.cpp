#include "app/built_in_files.h"

#include "store/data_folder.h"
#include "store/memory_writes.h"

#include <QFile>
#include <QSaveFile>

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
    QSaveFile out(target);
    if (out.open(QIODevice::WriteOnly) && out.write(source.readAll()) == source.size())
        out.commit();
}

} // namespace tov
