/*
 * Plans a chosen day by running the program itself as a child process, then matches its JSON plan
 * against the history database on a worker thread and emits the compared rows. setDate and
 * folderChanged only mark the plan stale and, while shown, start the settle timer; its timeout or
 * setShown(true) calls plan. plan kills any running child and starts a fresh one, counting plans
 * in plans_. onFinished hands the output to a QThread whose result is posted back queued and
 * emitted only if no newer plan started since.
 */
#include "app/day_plan_source.h"

#include "history/day_plan.h"
#include "history/history_database.h"
#include "history/history_store.h"
#include "platform/clock.h"

#include <QDir>
#include <QThread>

#include <algorithm>
#include <utility>

namespace tov {
namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Lines for which fromJsonLine yields nothing are dropped, so a trailing newline's empty last
// piece adds no row.
QList<PlayRecord> planRows(const QByteArray& output, const QDate& date)
{
    QList<PlayRecord> rows;
    for (const QByteArray& line : output.split('\n'))
        if (const auto row = day_plan::fromJsonLine(line, date))
            rows.append(*row);
    return rows;
}

// Read-only: looking at the history never creates or changes the file; no file, no rows.
QList<PlayRecord> historyRows(const QString& file, const QDate& date)
{
    QList<PlayRecord> rows;
    HistoryDatabase db;
    // An empty name is what onFinished passes for a day after today: such a day gets no history
    // rows.
    if (file.isEmpty() || db.open(file, true) != HistoryDatabase::Opened::Ok)
        return rows;
    // Rows from midnight of the date up to midnight of the next day.
    db.forEachRow(date.startOfDay(), date.addDays(1).startOfDay(), [&rows](const PlayRecord& r) { rows.append(r); });
    return rows;
}

} // namespace

// A child exists from the start, so child_ is never null; stale_ starts true, so the first
// setShown(true) plans at once.
DayPlanSource::DayPlanSource(const Uses& uses, QObject* parent)
    : QObject(parent), p_(uses), child_(newChild()),
      settle_(uses.clock.createSingleShot(QStringLiteral("tmrPlanSettle"), kSettleMs, this)),
      date_(uses.clock.now().date())
{
    connect(settle_, &platform::Timer::timeout, this, &DayPlanSource::plan);
}

// The child is ended first; each matcher thread is parented to this, and a QThread destroyed while
// still running is fatal, so all are waited for.
DayPlanSource::~DayPlanSource()
{
    endChild();
    for (QThread* matcher : std::as_const(matchers_))
        matcher->wait();
}

QProcess* DayPlanSource::newChild()
{
    auto* child = new QProcess(this);
    connect(child, &QProcess::finished, this, &DayPlanSource::onFinished);
    // Only FailedToStart is reported here; a crash arrives through finished with CrashExit.
    connect(child, &QProcess::errorOccurred, this, [this, child](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit failed(child->errorString());
    });
    return child;
}

void DayPlanSource::endChild()
{
    // Disconnected before the kill so the killed child's finished never reaches onFinished or
    // emits failed.
    child_->disconnect(this);
    child_->kill();
    child_->waitForFinished(1000);
    child_->deleteLater();
}

// Typing a date changes it at every digit: one plan once the typing stops.
void DayPlanSource::setDate(const QDate& date)
{
    // Asking again for the same date still replans when the plan is stale.
    if (date == date_ && !stale_)
        return;
    date_ = date;
    folderChanged();
}

void DayPlanSource::setShown(bool shown)
{
    // Showing a stale plan replans at once, without waiting for the settle timer.
    shown_ = shown;
    if (shown_ && stale_)
        plan();
}

void DayPlanSource::folderChanged()
{
    stale_ = true;
    if (shown_)
        settle_->start();
}

void DayPlanSource::plan()
{
    // A pending settle timeout would plan a second time.
    settle_->stop();
    stale_ = false;
    // A plan still being made is of a folder or a date that is gone.
    if (child_->state() != QProcess::NotRunning) {
        endChild();
        child_ = newChild();
    }
    // date_ may change while this child runs; onFinished labels the output with the date it was
    // asked for.
    childDate_ = date_;
    // Each matcher carries this count and its result is emitted only if it still matches.
    ++plans_;
    emit planning(date_);
    child_->start(p_.program, {QStringLiteral("--data-dir"), p_.dataDir, QStringLiteral("--plan"),
                               date_.toString(kDateFormat), QStringLiteral("--json")});
}

void DayPlanSource::onFinished(int exitCode, QProcess::ExitStatus status)
{
    if (status != QProcess::NormalExit || exitCode != 0) {
        emit failed(QString::fromUtf8(child_->readAllStandardError()).trimmed());
        return;
    }
    const QDate date = childDate_;
    const QDateTime now = p_.clock.now();
    // For a past day this is the next midnight; for today it is now.
    const QDateTime ranUntil = std::min(now, date.addDays(1).startOfDay());
    const QString history = date <= now.date() ? QDir(p_.dataDir).filePath(HistoryStore::kFileName) : QString();
    const quint64 plan = plans_;
    // A busy day's plan and history are thousands of rows: read and matched away from the console.
    QThread* matcher = QThread::create([this, output = child_->readAllStandardOutput(), date, ranUntil, history, plan] {
        const QList<ComparedRow> rows = compareWithHistory(planRows(output, date), historyRows(history, date), ranUntil);
        QMetaObject::invokeMethod(
            this,
            [this, date, rows, plan] {
                if (plan == plans_) // a newer plan is on its way
                    emit planned(date, rows);
            },
            Qt::QueuedConnection);
    });
    matcher->setParent(this);
    matchers_.append(matcher);
    // A finished matcher leaves the list the destructor waits on.
    connect(matcher, &QThread::finished, this, [this, matcher] {
        matchers_.removeOne(matcher);
        matcher->deleteLater();
    });
    matcher->start();
}

} // namespace tov
