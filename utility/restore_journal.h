#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tov {

// What the swap of a restore does to the data folder, on disk before the first file moves:
// a start after a crash reads it to put the folder back as it was, or, once every file had
// moved, to clear away what the restore left.
struct RestoreJournal {
    enum class Stage { Swapping, Swapped };

    // Inside the data folder, hidden from every search of data files.
    static inline const QString kFileName = QStringLiteral(".还原记录");

    Stage stage = Stage::Swapping;
    QStringList held;    // the data folder's top files, moved aside into the holding folder
    QStringList movedIn; // the staged files to move into the data folder tree

    // Flushed to disk before it returns true.
    bool write(const QString& path) const;
    // Nothing when there is no journal or it is not one.
    static std::optional<RestoreJournal> read(const QString& path);
};

} // namespace tov
