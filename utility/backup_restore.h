#pragma once

#include "utility/copy_job.h"
#include "utility/folder_checks.h"

#include <QObject>
#include <QString>

#include <functional>

namespace tov {
namespace platform {
class Clock;
class Dialogs;
class Timer;
} // namespace platform

class WindowStates;

// frmFileBak: copies the data files ("*.ini", "*.txt") of the data folder tree into a folder
// the operator chooses, and back. Nothing is ever overwritten by a copy. A restore first
// copies the whole backup into a staging folder inside the data folder and only then puts it
// in place of the station's files, so a backup that cannot be read in full (a link, a name
// that cannot be opened, a file that went) leaves the station's data untouched; after a
// restore the program ends.
class BackupRestore : public QObject {
    Q_OBJECT
public:
    static inline const QString kWindow = QStringLiteral("frmFileBak");
    static inline const QString kBackupCaption = QStringLiteral("备份文件");
    static inline const QString kRestoreCaption = QStringLiteral("还原文件");
    static constexpr int kPauseMs = 500;

    enum class Button { Backup, Restore };

    struct Uses {
        platform::Clock& clock;
        platform::Dialogs& dialogs;
        WindowStates& windows;
        QString dataFolder;
        std::function<bool(const QString& title, const QString& text)> ask; // the shared question
    };

    explicit BackupRestore(const Uses& uses, QObject* parent = nullptr);

    // "备份数据" or "还原数据": the window opens with only that command enabled.
    void open(Button button);
    void close();

    void chooseFolder(); // Command2 "选择文件夹"
    void backup();       // Command4
    void restore();      // Command5

    const QString& destination() const { return destination_; }
    bool enabled(Button button) const { return button == Button::Backup ? backupEnabled_ : restoreEnabled_; }
    // The button's caption: its name, or "完成：" and the share copied while it copies.
    QString caption(Button button) const;
    bool busy() const { return phase_ != Phase::Idle; }

signals:
    void changed();
    // The station's files were replaced; the program must end now.
    void restored();

private:
    enum class Phase { Idle, Backup, Staging };

    QString rememberedFile() const;
    bool foldersPass();
    bool oversizeFilesAccepted();
    void compare();
    void startCopy();
    void copied(const CopyJob::Report& report);
    void backupCopied(const CopyJob::Report& report);
    void stagingCopied(const CopyJob::Report& report);
    void say(const QString& text);

    Uses u_;
    platform::Timer* pause_;
    CopyJob job_;
    QString source_;
    QString destination_;
    FolderComparison comparison_;
    bool backupEnabled_ = false;
    bool restoreEnabled_ = false;
    Phase phase_ = Phase::Idle;
    int percent_ = 0;
};

} // namespace tov
