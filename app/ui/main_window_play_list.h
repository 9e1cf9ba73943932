#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QStackedWidget;

namespace tov {

class PlayQueue;
class Station;

// The "播放列表" tab: the task caption, the play queue (full paths, or names only while
// "显示名称" is on) with the current item selected, and the queue's commands.
class PlayListPage : public QWidget {
    Q_OBJECT
public:
    explicit PlayListPage(Station& station, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* list(const QString& name, const QString& tooltip);
    QLayout* commandRows();
    void showItems();
    void showCurrent(int index);
    void showNamesOnly();

    Station& station_;
    PlayQueue& queue_;
    QLabel* caption_;
    QStackedWidget* lists_;
    QListWidget* paths_;
    QListWidget* names_;
};

} // namespace tov
