/*
 * Copies a list of files one per timeout of a zero-delay single-shot timer, which step() restarts
 * after each file, and tallies the outcomes in a report. With three files, progress reads 33, 66,
 * then 100. An empty list finishes at the first step with an empty report and no progress.
 */
#include "utility/copy_job.h"

#include "platform/clock.h"
#include "utility/data_file_copy.h"

namespace tov {

CopyJob::CopyJob(platform::Clock& clock, QObject* parent)
    : QObject(parent), step_(clock.createSingleShot(QStringLiteral("copyStep"), 0, this))
{
    connect(step_, &platform::Timer::timeout, this, &CopyJob::step);
}

void CopyJob::start(const QString& fromRoot, const QStringList& files, const QString& toRoot)
{
    fromRoot_ = fromRoot;
    toRoot_ = toRoot;
    files_ = files;
    next_ = 0;
    report_ = {};
    running_ = true;
    step_->start();
}

void CopyJob::step()
{
    if (next_ < files_.size()) {
        const QString& file = files_[next_];
        const FileOutcome outcome = copyDataFile(fromRoot_, file, toRoot_);
        switch (outcome.kind) {
        case FileOutcome::Done:
            ++report_.copied;
            break;
        case FileOutcome::AlreadyThere:
            ++report_.alreadyThere;
            break;
        case FileOutcome::Vanished:
            report_.vanished.append(file);
            break;
        case FileOutcome::Failed:
            report_.failures.append(file + QStringLiteral("：") + outcome.reason);
            break;
        }
        ++next_;
        emit progressed(int(next_ * 100 / files_.size()));
        step_->start();
        return;
    }
    // Cleared before finished, so its handlers see the job as stopped.
    running_ = false;
    emit finished(report_);
}

} // namespace tov
