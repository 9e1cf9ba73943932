#pragma once

#include <QByteArray>
#include <QString>

namespace tov {

// A data folder that a sync tool keeps as a copy of another (Syncthing marks the folders it
// shares with .stfolder) holds the head office's tables: the station changes them only where
// the operator changes their content, so the copy shows no changes of its own.
class SharedFolder {
public:
    static inline const QString kSyncMarker = QStringLiteral(".stfolder");

    // Shared when root holds the marker; nothing changes for a folder without it. One at a
    // time, for the whole process.
    explicit SharedFolder(const QString& root);
    ~SharedFolder();
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    bool shared() const { return shared_; }
    static bool isShared(const QString& root);

private:
    bool shared_;
    QString previous_;
};

// While one lives, saves of a shared folder's files stay in memory over the files on disk,
// until a file changes there: the station's own tidy-ups (numbering, a number put back in
// range, a default filled in, past dates left out, a file started afresh) are seen by the
// station alone. Elsewhere, and without a shared folder, saves go to disk as ever.
class TidyUpInMemory {
public:
    TidyUpInMemory();
    ~TidyUpInMemory();
    TidyUpInMemory(const TidyUpInMemory&) = delete;
    TidyUpInMemory& operator=(const TidyUpInMemory&) = delete;
};

// Reads of path see bytes from now on, until the file changes on disk again: a table that
// arrived broken leaves the last good one in force.
void keepInForce(const QString& path, const QByteArray& bytes);

} // namespace tov

// Internal to store/.
namespace tov::detail {

// Whether the save of bytes to path was a tidy-up of a shared file, kept in memory.
bool keptAsTidyUp(const QString& path, const QByteArray& bytes);

} // namespace tov::detail
