#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace tov {

class DisplaySeam;
class PlayQueue;
struct RunningTask;
namespace platform {
class MediaPlayer;
}

// The operator's commands on the play queue from the main window: files added through the
// chooser, the list's moves, delete and clear on a yes, the play button, a double click on
// an item and a click on the progress bar.
class PlayQueueCommands : public QObject {
    Q_OBJECT
public:
    // The operator's answers. Whoever wires these keeps dialogOpen set while a box is open.
    struct Operator {
        std::function<bool(const QString& title, const QString& text)> ask;
        std::function<QStringList(const QString& title, const QString& qtFilter)> chooseFiles;
    };
    // What the commands work with; all outlive them.
    struct Uses {
        PlayQueue& queue;
        platform::MediaPlayer& player; // the queue's player
        RunningTask& task;             // playing by hand cancels its timed end
        DisplaySeam& display;          // a double click clears the inserted video
        Operator answers;
    };

    explicit PlayQueueCommands(Uses uses, QObject* parent = nullptr);

    void addCommand();       // 添加
    void deleteCommand();    // 删除
    void clearCommand();     // 清空
    void moveUpCommand();    // 上移
    void moveDownCommand();  // 下移
    void toTopCommand();     // 置顶
    void playCommand();      // CommandPlaykey
    void doubleClick(int index);
    // A click on the progress bar, as a fraction of its width.
    void seek(double fraction);

signals:
    // Files added by hand make the list the manual list.
    void taskCaptionRequested(const QString& caption);
    void playListTabRequested();

private:
    Uses u_;
    bool endQuestionMarked_ = false; // the timed end was kept: not asked again for this list
};

} // namespace tov
