#pragma once

#include <QPoint>
#include <QWidget>


class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tov {

class AdvertisingParts;
class PictureView;
class WindowStates;

// frmPic, the advertising window: the picture list and the music list with their commands,
// modes and combo boxes, the up-moving text and the inserted video, a preview of the picture
// and of the music, and the commands that start, pause and re-edit the advertising. It has no
// frame: a drag on its background moves it, and closing it only hides it.
class AdvertisingWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kNormalTone = QStringLiteral("#0080cc");
    static inline const QString kModifiedTone = QStringLiteral("#ff0000");

    AdvertisingWindow(AdvertisingParts& advertising, WindowStates& windows, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QGroupBox* pictureGroup();
    QGroupBox* musicGroup();
    QGroupBox* upMoveGroup();
    QGroupBox* insertGroup();
    QWidget* previewColumn();
    QWidget* commandRow();
    QWidget* listCommands(int list, QListWidget* view, const QList<std::pair<const char*, const char*>>& names);
    QComboBox* rangeBox(const char* name, int low, int high, const QString& tooltip);
    void showSettings();
    void showState();
    void setWindowVisible(bool visible);
    void hideWindow();

    AdvertisingParts& ad_;
    WindowStates& windows_;
    QListWidget* ListPic_ = nullptr;
    QListWidget* ListMusicMaster_ = nullptr;
    QButtonGroup* OptPlayMode_ = nullptr;
    QButtonGroup* OptMusicMode_ = nullptr;
    QComboBox* cboSwithTime_ = nullptr;
    QComboBox* cboPicVol_ = nullptr;
    QComboBox* cboInsertMin_ = nullptr;
    QComboBox* cboUpMoveSpeed_ = nullptr;
    QComboBox* cboUpMoveLoopFrequency_ = nullptr;
    QLineEdit* txtInsertVideo_ = nullptr;
    QLineEdit* txtUpMovePath_ = nullptr;
    QList<QGroupBox*> groups_;
    QGroupBox* upMoveGroup_ = nullptr;
    QGroupBox* insertGroup_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdStop_ = nullptr;
    PictureView* Image2_ = nullptr;
};

} // namespace tov
