/*
 * Carries out the operator's play queue commands: each one asks through the Operator callbacks
 * where a yes or a file choice is needed, then changes the PlayQueue, which holds the list and the
 * selection. The play button reads the player's state to pick between resume, pause, playing the
 * selection and offering to add files. Playing by hand clears the running task's timed end, and
 * endQuestionMarked_ remembers a kept timed end until the queue is cleared.
 */
#include "station/play_queue_commands.h"

#include "platform/media_player.h"
#include "station/file_filters.h"
#include "station/play_queue.h"
#include "station/running_task.h"
#include "station/seams.h"

namespace tov {
namespace {

using platform::MediaPlayer;

const QString kAddTitle = QStringLiteral("打开多个文件");
const QString kManualListCaption = QStringLiteral("【手动播放列表】");

} // namespace

PlayQueueCommands::PlayQueueCommands(Uses uses, QObject* parent) : QObject(parent), u_(std::move(uses))
{
    // A new list may be asked about again.
    connect(&u_.queue, &PlayQueue::cleared, this, [this] { endQuestionMarked_ = false; });
}

void PlayQueueCommands::addCommand()
{
    const QStringList files = u_.answers.chooseFiles(kAddTitle, filters::media());
    // A cancelled chooser gives no files, so the list stays as it was and neither signal is sent.
    if (files.isEmpty())
        return;
    u_.queue.addItems(files);
    emit playListTabRequested();
    emit taskCaptionRequested(kManualListCaption);
}

void PlayQueueCommands::deleteCommand()
{
    // With nothing selected, current() is −1 and removeAt ignores it, so a yes then changes
    // nothing.
    if (u_.answers.ask(QStringLiteral("曲目删除"), QStringLiteral("确定要删除吗")))
        u_.queue.removeAt(u_.queue.current());
}

void PlayQueueCommands::clearCommand()
{
    if (u_.answers.ask(QStringLiteral("清空提示"), QStringLiteral("确定要清空列表吗")))
        u_.queue.clear();
}

void PlayQueueCommands::moveUpCommand()
{
    const int current = u_.queue.current();
    // Index 0 cannot move up, and −1 (nothing selected) fails this test too.
    if (current > 0)
        u_.queue.moveItem(current, current - 1);
}

void PlayQueueCommands::moveDownCommand()
{
    const int current = u_.queue.current();
    // The last item cannot move down: with 3 items, current 2 fails 2 < 2.
    if (current >= 0 && current < u_.queue.count() - 1)
        u_.queue.moveItem(current, current + 1);
}

void PlayQueueCommands::toTopCommand()
{
    const int current = u_.queue.current();
    if (current > 0)
        u_.queue.moveItem(current, 0);
}

void PlayQueueCommands::playCommand()
{
    PlayQueue& queue = u_.queue;
    const int state = u_.player.playState();
    // The button toggles. A paused player resumes and a playing one pauses, and only the idle
    // states below start playback.
    if (state == MediaPlayer::Paused) {
        queue.resume();
        return;
    }
    if (state == MediaPlayer::Playing) {
        queue.pause();
        return;
    }
    // Any other state is not idle. It plays nothing and can reach only the empty-list question,
    // when nothing is selected.
    const bool idle = state == MediaPlayer::Ready || state == MediaPlayer::Stopped || state == MediaPlayer::Undefined;
    if (idle && queue.current() < 0 && queue.count() > 0)
        queue.select(0); // nothing chosen: the list plays from its top
    if (idle && queue.current() >= 0) {
        queue.playSelected();
        u_.task.endText.clear(); // playing by hand cancels the task's timed end
    } else if (queue.current() < 0
               && u_.answers.ask(QStringLiteral("无内容提示"), QStringLiteral("列表为空，是否添加媒体文件"))) {
        // An empty list and a yes open the file chooser; a no leaves everything as it was.
        addCommand();
    }
}

void PlayQueueCommands::doubleClick(int index)
{
    u_.queue.select(index);
    QString& end = u_.task.endText;
    // The question comes only while a timed end is set and was not already kept for this list. A
    // no sets the mark, so later double clicks play without asking.
    if (!end.isEmpty() && !endQuestionMarked_) {
        const QString question = QStringLiteral("正在定时播放,结束时间在：") + end + QStringLiteral("，要取消结束时间吗");
        if (u_.answers.ask(QStringLiteral("结束提示"), question))
            end.clear();
        else
            endQuestionMarked_ = true;
    }
    u_.queue.playSelected();
    // keepSettings true forgets the insertion under way but keeps its interval and path.
    u_.display.clearInsertion(true);
}

void PlayQueueCommands::seek(double fraction)
{
    // Seeks only while playing. A fraction of 0.5 on a duration of 200 moves to 100, in the
    // player's own unit.
    if (u_.player.playState() == MediaPlayer::Playing)
        u_.player.setCurrentPosition(fraction * u_.player.duration());
}

} // namespace tov
