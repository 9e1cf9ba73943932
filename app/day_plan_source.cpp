#include "app/day_plan_source.h"

#include "history/day_plan.h"
#include "history/history_database.h"
#include "history/history_store.h"
#include "platform/clock.h"

#include <QDir>

#include <algorithm>

namespace tov {
namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

DayPlanSource::DayPlanSource(const Uses& uses, QObject* parent)
    : QObject(parent), p_(uses), child_(newChild()),
      settle_(uses.clock.createSingleShot(QStringLiteral("tmrPlanSettle"), kSettleMs, this)),
      date_(uses.clock.now().date())
{
    connect(settle_, &platform::Timer::timeout, this, &DayPlanSource::plan);
}

DayPlanSource::~DayPlanSource() { endChild(); }

QProcess* DayPlanSource::newChild()
{
    auto* child = new QProcess(this);
    connect(child, &QProcess::finished, this, &DayPlanSource::onFinished);
    connect(child, &QProcess::errorOccurred, this, [this, child](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit failed(child->errorString());
    });
    return child;
}

void DayPlanSource::endChild()
{
    child_->disconnect(this);
    child_->kill();
    child_->waitForFinished(1000);
    child_->deleteLater();
}

void DayPlanSource::setDate(const QDate& date)
{
    if (date == date_ && !stale_)
        return;
    date_ = date;
    stale_ = true;
    if (shown_)
        plan();
}

void DayPlanSource::setShown(bool shown)
{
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
    settle_->stop();
    stale_ = false;
    // A plan still being made is of a folder or a date that is gone.
    if (child_->state() != QProcess::NotRunning) {
        endChild();
        child_ = newChild();
    }
    childDate_ = date_;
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
    const QList<PlayRecord> plan = readPlan();
    const QDateTime dayEnd = childDate_.addDays(1).startOfDay();
    const QDateTime ranUntil = std::min(p_.clock.now(), dayEnd);
    emit planned(childDate_, compareWithHistory(plan, historyOf(childDate_), ranUntil));
}

QList<PlayRecord> DayPlanSource::readPlan()
{
    QList<PlayRecord> rows;
    while (child_->canReadLine())
        if (const auto row = day_plan::fromJsonLine(child_->readLine(), childDate_))
            rows.append(*row);
    return rows;
}

// Read-only: looking at the history never creates or changes the file.
QList<PlayRecord> DayPlanSource::historyOf(const QDate& date) const
{
    QList<PlayRecord> rows;
    if (date > p_.clock.now().date())
        return rows;
    HistoryDatabase db;
    if (db.open(QDir(p_.dataDir).filePath(HistoryStore::kFileName), true) != HistoryDatabase::Opened::Ok)
        return rows;
    db.forEachRow(date.startOfDay(), date.addDays(1).startOfDay(), [&rows](const PlayRecord& r) { rows.append(r); });
    return rows;
}

} // namespace tov
