/*
 * Checks task names before an editor stores them. taskNameFault finds a forbidden character or an
 * over-long encoding, and taskNameAccepted turns a fault into a message and a false.
 * isTaskNameTaken reads the media table and then the speech table through IniFile and
 * numberedSections. A callback leaves out the task being edited, so saving a task under its own
 * name is no clash.
 */
#include "station/task_name.h"

#include "platform/dialogs.h"
#include "station/program_info.h"
#include "store/data_folder.h"
#include "store/gb18030.h"
#include "store/ini_file.h"
#include "store/numbered_sections.h"

#include <algorithm>
#include <functional>

namespace tov {
namespace {

const QString kSpecialCharacters = QStringLiteral("\"\\/:*?<>|");

bool sameName(const QString& a, const QString& b)
{
    // Blanks around either name and letter case are ignored, so " Song" and "SONG" count as one
    // name.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Whether a section word<n> of the table holds name under key, other than the edited one.
bool tableHolds(const QString& file, const QString& word, const QString& key, const QString& name,
                const std::function<bool(const QString& section, const QString& stored)>& edited)
{
    IniFile table;
    table.setPath(file);
    const QStringList sections = numberedSections(table, word);
    // Stops at the first matching section. A row with an empty stored name never blocks a name.
    return std::any_of(sections.cbegin(), sections.cend(), [&](const QString& section) {
        const QString stored = table.readString(section, key);
        return !stored.isEmpty() && sameName(stored, name) && !edited(section, stored);
    });
}

} // namespace

TaskNameFault taskNameFault(const QString& name)
{
    // Special characters are checked first, so a name that is both too long and holds '/' reports
    // SpecialCharacter.
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return kSpecialCharacters.contains(c); }))
        return TaskNameFault::SpecialCharacter;
    // Counted in GB18030 bytes, not characters: a common Chinese character takes two bytes. So 50
    // of them (100 bytes) exceed kTaskNameMaxBytes of 99 and are TooLong, while 49 (98 bytes)
    // pass.
    if (gb18030::encode(name).size() > kTaskNameMaxBytes)
        return TaskNameFault::TooLong;
    return TaskNameFault::None;
}

bool taskNameAccepted(const QString& name, platform::Dialogs& dialogs)
{
    switch (taskNameFault(name)) {
    case TaskNameFault::SpecialCharacter:
        dialogs.message(kMessageTitle, QStringLiteral("任务名称不允许输入半角特殊字符包括  \" \\ / : * ? < > |"));
        return false;
    case TaskNameFault::TooLong:
        dialogs.message(kMessageTitle, QStringLiteral("任务名称不许超出100个半角字符"));
        return false;
    case TaskNameFault::None:
        break;
    }
    return true;
}

bool isTaskNameTaken(const DataFolder& folder, const QString& name, const EditedTask& edited)
{
    // A media task is recognised by the name it had before the edit. An empty mediaName exempts no
    // row.
    const auto editedMedia = [&](const QString&, const QString& stored) {
        return !edited.mediaName.isEmpty() && sameName(stored, edited.mediaName);
    };
    // A speech task is recognised by its section, compared without case, since its stored name may
    // be what the edit changes.
    const auto editedSpeech = [&](const QString& section, const QString&) {
        return !edited.speechSection.isEmpty() && section.compare(edited.speechSection, Qt::CaseInsensitive) == 0;
    };
    // The media table is read first; once it holds the name, || skips reading the speech table.
    return tableHolds(folder.file(QStringLiteral("【SONG】.ini")), QStringLiteral("FileInfo"), QStringLiteral("Name"),
                      name, editedMedia)
        || tableHolds(folder.file(QStringLiteral("【TTS】.ini")), QStringLiteral("TTS"), QStringLiteral("TTS_Name"),
                      name, editedSpeech);
}

} // namespace tov
