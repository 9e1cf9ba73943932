#pragma once

#include <QWidget>

namespace tov {

// The left panel: the play queue and the preview of a task's media, the main volume and the
// play mode.
class PlayPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlayPanel(QWidget* parent = nullptr);

private:
    QWidget* queueTab();
    QWidget* previewTab();
    QLayout* volumeRow();
};

} // namespace tov
