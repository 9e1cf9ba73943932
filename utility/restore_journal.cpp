/*
 * Saves and loads the restore journal as text lines: the stage first, then one tagged line per
 * held or moved-in name. write builds the whole text and hands it to writeDurably, so a crash
 * leaves either the old journal or the whole new one. read turns down a file whose first line is
 * neither stage.
 */
#include "utility/restore_journal.h"

#include "utility/durable_file.h"

#include <QFile>

namespace tov {
namespace {

// One entry a line: a tag, a tab, the name. Names are UTF-8 and hold no line feed.
const QByteArray kSwapping = "swapping";
const QByteArray kSwapped = "swapped";
const QByteArray kHeld = "held\t";
const QByteArray kMovedIn = "moved-in\t";
constexpr qint64 kMaxJournalBytes = 16 * 1024 * 1024;

} // namespace

bool RestoreJournal::write(const QString& path) const
{
    // A Swapped journal holding "a.ini" writes "swapped\nheld\ta.ini\n".
    QByteArray text = (stage == Stage::Swapped ? kSwapped : kSwapping) + '\n';
    for (const QString& name : held)
        text += kHeld + name.toUtf8() + '\n';
    for (const QString& file : movedIn)
        text += kMovedIn + file.toUtf8() + '\n';
    return writeDurably(path, text);
}

std::optional<RestoreJournal> RestoreJournal::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 16 MiB is read. The final line feed leaves an empty last line, which matches no tag
    // and is passed over.
    const QList<QByteArray> lines = file.read(kMaxJournalBytes).split('\n');
    RestoreJournal journal;
    if (lines.first() == kSwapped)
        journal.stage = Stage::Swapped;
    else if (lines.first() != kSwapping)
        return std::nullopt;
    // Lines with neither tag are skipped without failing the read.
    for (const QByteArray& line : lines.mid(1)) {
        if (line.startsWith(kHeld))
            journal.held.append(QString::fromUtf8(line.mid(kHeld.size())));
        else if (line.startsWith(kMovedIn))
            journal.movedIn.append(QString::fromUtf8(line.mid(kMovedIn.size())));
    }
    return journal;
}

} // namespace tov
