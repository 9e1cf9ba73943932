#pragma once

#include <QString>

namespace tov {

class DataFolder;
namespace platform {
class Dialogs;
} // namespace platform

// Why a task name cannot be used.
enum class TaskNameFault {
    None,
    SpecialCharacter, // one of " \ / : * ? < > |
    TooLong,          // 100 bytes or more in the files' encoding
};

// The longest name in bytes: every stored name must come back whole through a 100-byte read.
inline constexpr int kTaskNameMaxBytes = 99;

TaskNameFault taskNameFault(const QString& name);

// checkTaskName, the check every editor runs before it stores a task name: true when the
// name is acceptable, otherwise its message is shown and false returned.
bool taskNameAccepted(const QString& name, platform::Dialogs& dialogs);

// The task being edited keeps its own name: a media task is known by its name before the edit,
// a speech task by its section (TTS<n>).
struct EditedTask {
    QString mediaName;
    QString speechSection;
};

// Media and speech tasks share one name space, because each names a file of the data folder:
// a name is taken when a media or a speech task other than the edited one holds it. Letter
// case and surrounding blanks are ignored, as they are when a name becomes a file name.
bool isTaskNameTaken(const DataFolder& folder, const QString& name, const EditedTask& edited = {});

} // namespace tov
