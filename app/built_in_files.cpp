#include "app/built_in_files.h"

#include "station/main_options.h"
#include "store/data_folder.h"
#include "store/ini_file.h"
#include "store/memory_writes.h"
#include "store/shared_folder.h"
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

void startNewOptionsFile(const DataFolder& folder)
{
    const QString control = folder.file(DataFolder::kControl);
    if (QFile::exists(control))
        return;
    const MainOptions::Flag* evening = MainOptions::flag(MainOptions::kEvenLoudness);
    const TidyUpInMemory tidyUp; // a shared folder gets its options from the head office
    IniFile options;
    options.setPath(control);
    options.writeString(evening->section, evening->key, QStringLiteral("1"));
}

} // namespace tov
