#pragma once

#include <QWidget>

class QListWidget;
class QTabWidget;

namespace tov {

class PreviewPane;
class Station;

// The left panel: the play queue and the preview of a task's media, the main volume and the
// play mode.
class PlayPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlayPanel(Station& station, QWidget* parent = nullptr);

    void showPlayList();
    // The preview tab, where the playback window's picture is followed while it is open.
    void showPreview();
    // The media and pictures of the task table's row; open: on the preview tab.
    void showTaskPreview(int row, bool open);

signals:
    // "音量管理": the volume window, which belongs to the volume part.
    void volumeWindowWanted();

private:
    QWidget* previewTab(Station& station);
    QLayout* insertButtons(Station& station, QWidget* page);
    QLayout* volumeRow(Station& station);

    QTabWidget* tabs_;
    PreviewPane* preview_ = nullptr;
    Station& station_;
    QListWidget* previewMedia_ = nullptr;    // ListLooking
    QListWidget* previewPictures_ = nullptr; // listPicLook
    int previewRow_ = -1;
};

} // namespace tov
