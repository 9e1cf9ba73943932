#pragma once

#include "station/dialog_flag.h"

#include <QMainWindow>
#include <QPixmap>

#include <optional>

namespace tov {

class MessagePanel;
class PlayPanel;
class Station;

// MainForm1: the operator's console. It shows what the station holds and hands every
// action of the operator to it; whether it is shown is the station's decision too.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Station& station, QWidget* parent = nullptr);

signals:
    // "音量管理" was clicked.
    void volumeWindowWanted();
    // "播放记录" was clicked.
    void historyWindowWanted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The console's own menu, on a right click on its background.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QLayout* topBar();
    QWidget* rightPanel();
    void followStation();
    void follow(bool visible);
    void loadSkin();

    Station& station_;
    MessagePanel* messages_ = nullptr;
    PlayPanel* playPanel_ = nullptr;
    QPixmap skin_;
    std::optional<QPoint> dragOffset_; // from the window's corner to the pointer, while dragging
    std::optional<DialogFlag::Hold> dragHold_;
    bool placed_ = false;
};

} // namespace tov
