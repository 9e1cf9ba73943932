#pragma once

#include <QTableWidget>

namespace tov {

class Station;

// MSHFlexGrid1: the media task table as the task store last loaded it, the running task's row
// marked, and "立即播放" on its menu.
class TaskTable : public QTableWidget {
    Q_OBJECT
public:
    explicit TaskTable(Station& station, QWidget* parent = nullptr);

signals:
    // The operator started the selected task by hand.
    void playedNow();

private:
    void setUpColumns();
    void addPlayNowAction();
    void showRows();
    void colourRows();
    void playSelected();
    int runningRow() const;

    Station& station_;
};

} // namespace tov
