#pragma once

#include <QWidget>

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

private:
    QWidget* previewTab(Station& station);
    QLayout* volumeRow(Station& station);

    QTabWidget* tabs_;
    PreviewPane* preview_ = nullptr;
};

} // namespace tov
