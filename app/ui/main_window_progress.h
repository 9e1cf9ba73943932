#pragma once

#include <QWidget>

class QLabel;

namespace tov {

class PlayQueueCommands;
class ProgressDisplay;

// The line under the play list: the name of what plays, a progress bar that seeks when
// clicked, and position and duration.
class ProgressRow : public QWidget {
    Q_OBJECT
public:
    ProgressRow(ProgressDisplay& progress, PlayQueueCommands& commands, QWidget* parent = nullptr);

private:
    void showProgress();

    ProgressDisplay& progress_;
    QLabel* name_;
    QLabel* position_;
    QLabel* duration_;
    class Bar;
    Bar* bar_;
};

} // namespace tov
