#pragma once

#include "advertising/advertising_settings.h"

#include <QObject>

#include <functional>

namespace tov {

class DataFolder;

// The advertising window frmPic as the station sees it: the settings of 【IMAGE】.ini with
// the operator's edits, the modified marker of the save button, and the editing and playing
// states. The window shows it and forwards the operator's commands.
class AdvertisingStore : public QObject {
    Q_OBJECT
public:
    static inline const QString kWindow = QStringLiteral("frmPic");
    static inline const QString kSwitchTimeWrong = QStringLiteral("图片播放时间设置不正确！");
    static inline const QString kVolumeWrong = QStringLiteral("音量设置不正确！");
    static inline const QString kWriteFailed = QStringLiteral("写文件时出错");
    enum List { Pictures, Music };

    // The operator's side: boxes and choosers (whoever wires them keeps dialogOpen set while
    // one is open), and hiding the window.
    struct Operator {
        std::function<void(const QString& text)> message;
        std::function<QStringList(const QString& title, const QString& filter)> chooseFiles;
        std::function<QString(const QString& title, const QString& filter)> chooseFile;
        std::function<void()> hideWindow;
        std::function<void()> stopPreviewPlayer;
    };

    AdvertisingStore(QString file, Operator op, QObject* parent = nullptr);

    const QString& file() const { return file_; }
    // An entry of the lists as a file to open: a relative path is taken from the data folder.
    QString fileToOpen(const QString& entry) const;
    const AdvertisingSettings& settings() const { return settings_; }

    // getPicFile without the arming of the up-moving text and the inserted video: the
    // settings as the file holds them, over the window's current ones.
    void load();
    // cmdSave: refuses a switch time outside 5 to 60 and a volume outside 0 to 100 (each
    // corrected in its box, with a message), otherwise writes the file in one go and hides
    // the window. A failed write is reported once; the old file then stays as it was.
    bool save();

    // --- Edits; each marks the window modified ---
    void add(List list, const QStringList& entries);
    void remove(List list, int index);
    void clear(List list);
    // 上移, 下移, 置顶: the entry's new index.
    int moveUp(List list, int index);
    int moveDown(List list, int index);
    int moveToTop(List list, int index);
    void setPictureMode(int mode);
    void setMusicMode(int mode);
    void setSwitchSeconds(const QString& text);
    void setVolume(const QString& text);
    void setInsertMinutes(const QString& text);
    void setUpMoveSpeed(const QString& text);
    void setUpMoveRuns(const QString& text);
    void setInsertVideoPath(const QString& path);
    void setUpMovePath(const QString& path);
    // The choosers behind 添加; a cancelled chooser changes nothing.
    void choosePictures();
    void chooseMusic();
    void chooseInsertVideo();
    void chooseUpMoveText();

    // --- Changes made by playback, not by the operator: no modified marker ---
    void replacePictures(const QStringList& pictures);
    void setPlayingPictureMode(int mode) { settings_.pictureMode = mode; emit changed(); }
    void setPlayingSwitchSeconds(const QString& text) { settings_.switchSeconds = text; emit changed(); }
    void setVolumeBox(const QString& text) { settings_.volume = text; emit changed(); }
    void checkMusicPaths();
    void checkPicturePaths();

    // The save button: red while modified, else blue.
    bool modified() const { return modified_; }
    bool saveEnabled() const { return saveEnabled_; }
    void setSaveEnabled(bool enabled);
    // Playing: the four setting groups and the save button are disabled until re-edited.
    bool playing() const { return playing_; }
    void enterPlayingState();
    void enterEditingState();
    // Task pictures keep the picture settings open but close the up-moving text and the
    // inserted video.
    bool extrasLocked() const { return extrasLocked_; }
    void lockExtras();

    // A path box shows its text in red when it names nothing on disk.
    static bool pathMissing(const QString& path);

signals:
    void changed();
    void stateChanged();

private:
    DataFolder folder() const;
    QStringList& entries(List list) { return list == Pictures ? settings_.pictures : settings_.music; }
    void edited();
    void setModified(bool modified);

    QString file_;
    Operator operator_;
    AdvertisingSettings settings_;
    bool modified_ = false;
    bool saveEnabled_ = true;
    bool playing_ = false;
    bool extrasLocked_ = false;
};

} // namespace tov
