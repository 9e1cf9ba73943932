#pragma once

#include <QWidget>

class QTabWidget;

namespace tov {

class Station;

// The left panel: the play queue and the preview of a task's media, the main volume and the
// play mode.
class PlayPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlayPanel(Station& station, QWidget* parent = nullptr);

    void showPlayList();

private:
    QWidget* previewTab();
    QLayout* volumeRow(Station& station);

    QTabWidget* tabs_;
};

} // namespace tov
