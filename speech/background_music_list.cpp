/*
 * Keeps the background music list in memory and stores it in one ini section as a count key
 * followed by the numbered entries BG0, BG1 and so on. Every edit emits changed, and the removal
 * and moves return the index to select next.
 */
#include "speech/background_music_list.h"

#include "store/ini_file.h"

namespace tov {
namespace {

QString entryKey(int index) { return QStringLiteral("BG") + QString::number(index); }

} // namespace

// A missing or unreadable count leaves the list empty.
void BackgroundMusicList::load()
{
    IniFile ini;
    ini.setPath(file_);
    bool ok = false;
    const int count = ini.readString(kSection, kCountKey).trimmed().toInt(&ok);
    entries_.clear();
    // A count that is unreadable, zero or negative leaves the list empty.
    for (int i = 0; ok && i < count; ++i)
        entries_ << ini.readWhole(kSection, entryKey(i)); // a path cut short names another file
    emit changed();
}

bool BackgroundMusicList::save() const
{
    IniTable table;
    IniTable::Section& section = table.addSection(kSection);
    section.entries.append({kCountKey, QString::number(entries_.size())});
    for (int i = 0; i < entries_.size(); ++i)
        section.entries.append({entryKey(i), entries_[i]});
    IniFile ini;
    ini.setPath(file_);
    return ini.writeTable(table);
}

void BackgroundMusicList::append(const QStringList& files)
{
    if (files.isEmpty())
        return;
    entries_ << files;
    emit changed();
}

int BackgroundMusicList::remove(int index)
{
    if (!valid(index))
        return -1;
    entries_.removeAt(index);
    emit changed();
    // Removing index 2 of three entries selects index 1; removing the only entry gives -1.
    return std::min(index, int(entries_.size()) - 1);
}

void BackgroundMusicList::clear()
{
    entries_.clear();
    emit changed();
}

// An invalid index, or one already at the top, comes back unchanged without a change signal.
int BackgroundMusicList::moveUp(int index) { return valid(index) && index > 0 ? move(index, index - 1) : index; }

int BackgroundMusicList::moveDown(int index)
{
    return valid(index) && index < entries_.size() - 1 ? move(index, index + 1) : index;
}

int BackgroundMusicList::moveToTop(int index) { return valid(index) && index > 0 ? move(index, 0) : index; }

int BackgroundMusicList::move(int from, int to)
{
    entries_.move(from, to);
    emit changed();
    return to;
}

} // namespace tov
