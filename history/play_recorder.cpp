/*
 * Builds history rows from traced events and player state signals. Each ongoing item sits in an
 * OpenRow slot for the main player, the background player, the picture, the speech or the
 * subtitle. A slot opens at the clock's time and closes into a row that keep hands over and
 * announces through kept. A main-player row takes its kind from whether its URL is the one the
 * last "play" event announced and whether a task runs. It ends as played or cut by comparing its
 * played time with the length the player reported. Failures and shutdowns are kept at once, with
 * end equal to start.
 */
#include "history/play_recorder.h"

#include "platform/clock.h"
#include "platform/media_player.h"
#include "platform/trace.h"
#include "station/play_queue.h"
#include "station/running_task.h"

#include <QFileInfo>

namespace tov {

using platform::MediaPlayer;

PlayRecorder::PlayRecorder(const Uses& uses, QObject* parent) : QObject(parent), uses_(uses)
{
    connect(&uses_.trace, &platform::Trace::recordedRare, this,
            [this](const QDateTime&, const QString& kind, const QJsonObject& fields) { onEvent(kind, fields); });
    connect(&uses_.mainPlayer, &MediaPlayer::playStateChanged, this, &PlayRecorder::onMainState);
    connect(&uses_.mainPlayer, &MediaPlayer::mediaError, this, &PlayRecorder::onMainError);
    connect(&uses_.backgroundPlayer, &MediaPlayer::playStateChanged, this, &PlayRecorder::onBackgroundState);
    // An item the queue dropped is kept as a failed task item of that task, with the missing-file
    // reason.
    connect(&uses_.queue, &PlayQueue::itemDropped, this, [this](const QString& task, const QString& item) {
        keepFailure(play_kind::kTaskItem, task, item, play_reason::kMissingFile);
    });
}

// Items still running are kept as cut by stop, so none of them is lost when the recorder goes.
PlayRecorder::~PlayRecorder() { cutWhatRuns(); }

void PlayRecorder::cutWhatRuns()
{
    // Slot pointers let one loop close both the Track slots and the plain ones.
    for (std::optional<OpenRow>* slot : {&main_.open, &background_.open, &picture_, &speech_, &subtitle_})
        close(*slot, play_outcome::kCut, play_reason::kCutByStop);
}

void PlayRecorder::onEvent(const QString& kind, const QJsonObject& fields)
{
    const QString text = fields.value(QLatin1String("text")).toString();
    // Remembers what the queue starts next, so onMainState can tell a queue item from an inserted
    // video; clearing failureKept_ lets this new item report one failure.
    if (kind == QLatin1String("play")) {
        announcedUrl_ = fields.value(QLatin1String("url")).toString();
        announcedGain_ = gainOf(fields);
        failureKept_ = false;
    } else if (kind == QLatin1String("advert")) {
        const QString action = fields.value(QLatin1String("action")).toString();
        // Any other action ends the advertising.
        advertising_ = action == QLatin1String("start") || action == QLatin1String("resume");
    } else if (kind == QLatin1String("picture")) {
        onPicture(fields.value(QLatin1String("path")).toString());
    } else if (kind == QLatin1String("speak")) {
        onSpeak(fields);
    } else if (kind == QLatin1String("speech_row")) {
        // The waiting list marks the announcement just started as spoken.
        if (fields.value(QLatin1String("status")).toString() == QStringLiteral("已播")) {
            // The name fills an open speech row only when onSpeak opened it without one, after a
            // fresh, non-repeat announcement.
            announcement_ = fields.value(QLatin1String("name")).toString();
            if (speech_ && speech_->row().name.isEmpty())
                speech_->row().name = announcement_;
        }
    } else if (kind == QLatin1String("chime")) {
        // A chime reuses the speech row that its speak event opened, relabelling the kind and
        // naming it by hour: hour 9 gives "9:00".
        if (speech_) {
            speech_->row().kind = play_kind::kChime;
            speech_->row().name = QStringLiteral("%1:00").arg(fields.value(QLatin1String("hour")).toInt());
        }
    } else if (kind == QLatin1String("speech_end")) {
        close(speech_, play_outcome::kPlayed);
    } else if (kind == QLatin1String("subtitle")) {
        // Every subtitle event ends the subtitle shown; only "show" opens another, so any other
        // action just hides it.
        close(subtitle_, play_outcome::kPlayed);
        if (fields.value(QLatin1String("action")).toString() == QLatin1String("show"))
            open(subtitle_, startingRow(play_kind::kSubtitle, QString(), text));
    } else if (kind == QLatin1String("shutdown")) {
        onShutdown(fields.value(QLatin1String("action")).toString());
    }
}

PlayRecord PlayRecorder::startingRow(const QString& kind, const QString& name, const QString& item) const
{
    return {.start = uses_.clock.now(), .kind = kind, .name = name, .item = item};
}

void PlayRecorder::open(std::optional<OpenRow>& slot, PlayRecord row)
{
    // emplace replaces a row still in the slot without keeping it, so each caller closes the slot
    // first.
    slot.emplace(std::move(row), uses_.clock.msecsSinceEpoch());
}

void PlayRecorder::close(std::optional<OpenRow>& slot, const QString& outcome, const QString& reason)
{
    // Closing an empty slot does nothing, so callers may close without checking.
    if (!slot)
        return;
    PlayRecord row = slot->closed(uses_.clock.now(), outcome);
    row.reason = reason;
    keep(row);
    slot.reset();
}

std::optional<double> PlayRecorder::gainOf(const QJsonObject& fields)
{
    const QJsonValue gain = fields.value(QLatin1String("gain"));
    return gain.isDouble() ? std::optional(gain.toDouble()) : std::nullopt;
}

QString PlayRecorder::cutReason(PlaybackCut::By untold) const
{
    // The queue's own cause wins; untold applies only when the queue reports none. Operator and
    // any value not listed fall to the operator reason.
    switch (uses_.queue.cutCause().value_or(untold)) {
    case PlaybackCut::By::Task:
        return play_reason::kCutByTask;
    case PlaybackCut::By::Stop:
        return play_reason::kCutByStop;
    case PlaybackCut::By::Operator:
        break;
    }
    return play_reason::kCutByOperator;
}

std::pair<QString, QString> PlayRecorder::mainKindAndName(const QString& url) const
{
    // Anything the play queue did not start is the video inserted into a playing one.
    if (url != announcedUrl_)
        return {play_kind::kInsertedVideo, uses_.running.taskName};
    // A queue item counts as a task item while a task runs; otherwise it is advert music while
    // advertising, else an operator item, both without a name.
    if (!uses_.running.taskName.isEmpty())
        return {play_kind::kTaskItem, uses_.running.taskName};
    return {advertising_ ? play_kind::kAdvertMusic : play_kind::kOperatorItem, QString()};
}

void PlayRecorder::closeByLength(Track& track, PlaybackCut::By untold)
{
    if (!track.open)
        return;
    // A 180.4 s item gives 180400 ms and counts as played from 178900 ms of play on. A length of 0
    // always counts as cut.
    const qint64 lengthMs = qint64(track.lengthSeconds * 1000);
    const bool whole = lengthMs > 0 && track.open->playedMs(uses_.clock.msecsSinceEpoch()) >= lengthMs - kEndToleranceMs;
    if (whole)
        close(track.open, play_outcome::kPlayed);
    else
        close(track.open, play_outcome::kCut, cutReason(untold));
}

void PlayRecorder::onMainState(int state)
{
    const qint64 nowMs = uses_.clock.msecsSinceEpoch();
    if (state == MediaPlayer::Paused) {
        // A pause keeps the row open and stops its clock.
        if (main_.open)
            main_.open->pause(nowMs);
        return;
    }
    if (state != MediaPlayer::Playing) {
        // Ready leaves the row open; every other state that is not playing ends it by its length.
        if (state != MediaPlayer::Ready)
            closeByLength(main_);
        return;
    }
    const QString url = uses_.mainPlayer.URL();
    // The same URL playing again after a pause resumes its row. A new URL, or playing that was
    // never paused, closes the old row and opens another.
    if (main_.open && main_.open->paused() && main_.open->row().item == url) {
        main_.open->resume(nowMs);
        return;
    }
    closeByLength(main_);
    const auto [kind, name] = mainKindAndName(url);
    PlayRecord row = startingRow(kind, name, url);
    // Only the announced item carries the announced gain; an inserted video gets none.
    if (url == announcedUrl_)
        row.gain = announcedGain_;
    open(main_.open, std::move(row));
    // Read as playing starts, for closeByLength to judge the row later.
    main_.lengthSeconds = uses_.mainPlayer.duration();
}

void PlayRecorder::onMainError()
{
    // The player tries a broken item more than once; it failed once.
    if (failureKept_)
        return;
    failureKept_ = true;
    closeByLength(main_);
    const QString url = uses_.mainPlayer.URL();
    const auto [kind, name] = mainKindAndName(url);
    // The missing-file reason when no file exists at the URL, otherwise the unplayable one.
    keepFailure(kind, name, url, QFileInfo::exists(url) ? play_reason::kUnplayableFile : play_reason::kMissingFile);
}

void PlayRecorder::keepFailure(const QString& kind, const QString& name, const QString& item, const QString& reason)
{
    PlayRecord row = startingRow(kind, name, item);
    row.end = row.start;
    row.outcome = play_outcome::kFailed;
    row.reason = reason;
    keep(row);
}

void PlayRecorder::onBackgroundState(int state)
{
    if (state != MediaPlayer::Playing) {
        // Paused and Ready leave the row open; other states close it, with Task as the cause when
        // the queue gives none.
        if (state != MediaPlayer::Paused && state != MediaPlayer::Ready)
            closeByLength(background_, PlaybackCut::By::Task);
        return;
    }
    closeByLength(background_, PlaybackCut::By::Task);
    const QString url = uses_.backgroundPlayer.URL();
    // The prompt tone gets no row, though the background row before it was closed above.
    if (url == uses_.toneFile)
        return;
    // Background music is named after the announcement speaking now, if any.
    open(background_.open, startingRow(play_kind::kBackgroundMusic, speech_ ? speech_->row().name : QString(), url));
    background_.lengthSeconds = uses_.backgroundPlayer.duration();
}

void PlayRecorder::onPicture(const QString& path)
{
    close(picture_, play_outcome::kPlayed);
    // An empty path hides the picture, so the row is only closed.
    if (path.isEmpty())
        return;
    const QString& task = uses_.running.taskName;
    open(picture_, startingRow(task.isEmpty() ? play_kind::kAdvertPicture : play_kind::kTaskPicture, task, path));
}

void PlayRecorder::onSpeak(const QJsonObject& fields)
{
    // A repeat speaks the same announcement again; anything else cut the one before.
    if (fields.value(QLatin1String("repeat")).toInt() == 0)
        announcement_.clear(); // named by the waiting list right after
    // A speech that finished was already closed by speech_end, so any row still here was cut.
    close(speech_, play_outcome::kCut, play_reason::kCutByTask);
    PlayRecord row = startingRow(play_kind::kAnnouncement, announcement_, fields.value(QLatin1String("text")).toString());
    row.gain = gainOf(fields);
    open(speech_, std::move(row));
}

void PlayRecorder::onShutdown(const QString& action)
{
    PlayRecord row = startingRow(play_kind::kShutdown, QString(), QString());
    row.end = row.start;
    row.outcome = action == QLatin1String("cancel") ? play_outcome::kShutdownCancelled : play_outcome::kShutdownStarted;
    keep(row);
    // Called after keep, so the shutdown row is already handed over when it is asked to reach the
    // disk.
    uses_.keepNow();
}

} // namespace tov
