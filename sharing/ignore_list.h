#pragma once

#include <QString>
#include <QStringList>

namespace tov {

// Syncthing's .stignore of a shared data folder names what the station writes for itself
// (its log, play history, lock, restore leftovers, the prompt tone it puts back), so none of
// it is sent or flagged as a change of the shop's copy. The operator's own lines stay; the
// station adds only the patterns still missing, in a block of its own.
namespace ignore_list {

inline const QString kFileName = QStringLiteral(".stignore");
inline const QString kBlockStart = QStringLiteral("// tovplayer: the station's own files");
inline const QString kBlockEnd = QStringLiteral("// tovplayer end");

// The patterns of the station's own files.
QStringList ownPatterns();
// The file's text with every missing pattern added; text itself when nothing is missing.
QString withOwnPatterns(const QString& text);
// Adds what is missing to the folder's .stignore (created when missing); false when a
// needed write failed.
bool update(const QString& folder);

} // namespace ignore_list
} // namespace tov
