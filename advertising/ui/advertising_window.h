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
    QListWidget* pictureList_ = nullptr;
    QListWidget* musicList_ = nullptr;
    QButtonGroup* pictureModeGroup_ = nullptr;
    QButtonGroup* musicModeGroup_ = nullptr;
    QComboBox* switchSecondsBox_ = nullptr;
    QComboBox* volumeBox_ = nullptr;
    QComboBox* insertMinutesBox_ = nullptr;
    QComboBox* upMoveSpeedBox_ = nullptr;
    QComboBox* upMoveRunsBox_ = nullptr;
    QLineEdit* insertVideoEdit_ = nullptr;
    QLineEdit* upMovePathEdit_ = nullptr;
    QList<QGroupBox*> groups_;
    QGroupBox* upMoveGroup_ = nullptr;
    QGroupBox* insertGroup_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* pauseButton_ = nullptr;
    PictureView* picturePreview_ = nullptr;
};

} // namespace tov
