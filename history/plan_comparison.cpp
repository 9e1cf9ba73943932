/*
 * Pairs each due row of a day's plan with at most one history row of the same kind, name and item,
 * labels how they differ, and appends the history rows nobody claimed as not planned. RanRows
 * indexes the history by identity, each list sorted by start, and marks rows as taken so no
 * history row serves two plan rows. Matching runs in two passes over the due rows. On-time matches
 * go first, so an earlier plan row cannot take a later row's on-time run. Then any row left takes
 * the earliest remaining run of its item.
 */
#include "history/plan_comparison.h"

#include "history/day_plan.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tov {
namespace {

// Zero characters separate the fields, so name "ab" with item "c" cannot collide with name "a"
// with item "bc".
QString identity(const PlayRecord& row) { return row.kind + QChar(0) + row.name + QChar(0) + row.item; }

bool onTime(const PlayRecord& planned, const PlayRecord& ran)
{
    // Planned 10:00:00 and ran 10:00:05 is 5 seconds apart, so on time; 10:00:06 is not.
    return std::abs(planned.start.secsTo(ran.start)) <= kOnTimeToleranceSeconds;
}

PlanDifference differenceOf(const PlayRecord& planned, const std::optional<PlayRecord>& ran)
{
    // Checked in this order, so a run that is late and also ended otherwise reports OtherTime.
    if (!ran)
        return PlanDifference::NotRun;
    if (!onTime(planned, *ran))
        return PlanDifference::OtherTime;
    if (planned.outcome != ran->outcome || planned.reason != ran->reason)
        return PlanDifference::OtherOutcome;
    return PlanDifference::None;
}

// The rows that ran, by what they were, each list in the order they started.
class RanRows {
public:
    // taken_ runs parallel to the history by index; history_ is a reference, so the list must
    // outlive this object.
    explicit RanRows(const QList<PlayRecord>& history) : history_(history), taken_(history.size(), false)
    {
        for (qsizetype i = 0; i < history.size(); ++i)
            byIdentity_[identity(history[i])].append(i);
        // Stable sort keeps rows with equal starts in history order.
        for (QList<qsizetype>& rows : byIdentity_)
            std::stable_sort(rows.begin(), rows.end(),
                             [&history](qsizetype a, qsizetype b) { return history[a].start < history[b].start; });
    }

    // The first row not yet taken of the same item that pleases accept.
    template <typename Accept>
    std::optional<PlayRecord> take(const PlayRecord& planned, Accept accept)
    {
        // value() gives an empty list for an identity never seen, so such a plan row gets nullopt.
        for (const qsizetype i : byIdentity_.value(identity(planned)))
            if (!taken_[i] && accept(history_[i])) {
                taken_[i] = true;
                return history_[i];
            }
        return std::nullopt;
    }

    QList<PlayRecord> untaken() const
    {
        QList<PlayRecord> rows;
        for (qsizetype i = 0; i < history_.size(); ++i)
            if (!taken_[i])
                rows.append(history_[i]);
        return rows;
    }

private:
    const QList<PlayRecord>& history_;
    std::vector<bool> taken_;
    QHash<QString, QList<qsizetype>> byIdentity_;
};

} // namespace

QList<ComparedRow> compareWithHistory(const QList<PlayRecord>& plan, const QList<PlayRecord>& history,
                                      const QDateTime& ranUntil)
{
    QList<ComparedRow> rows;
    rows.reserve(plan.size() + history.size());
    QList<qsizetype> due;
    for (const PlayRecord& planned : plan) {
        // Rows that are not due (calendar rows, or rows starting after ranUntil) keep no ran and
        // the difference None.
        if (!day_plan::isCalendarRow(planned) && planned.start <= ranUntil)
            due.append(rows.size());
        rows.append(ComparedRow{.row = planned});
    }
    RanRows ran(history);
    // First pass: only runs within the on-time tolerance.
    for (const qsizetype i : due)
        rows[i].ran = ran.take(rows[i].row, [&planned = rows[i].row](const PlayRecord& r) { return onTime(planned, r); });
    // Second pass: rows still unmatched take the earliest untaken run of their item, at whatever
    // time.
    for (const qsizetype i : due)
        if (!rows[i].ran)
            rows[i].ran = ran.take(rows[i].row, [](const PlayRecord&) { return true; });
    for (const qsizetype i : due)
        rows[i].difference = differenceOf(rows[i].row, rows[i].ran);
    // The row and ran of such a row are both the history row.
    for (const PlayRecord& extra : ran.untaken())
        rows.append(ComparedRow{.row = extra, .ran = extra, .difference = PlanDifference::NotPlanned});
    // Stable sort keeps a plan row ahead of an unplanned run with the same start, because plan
    // rows were appended first.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ComparedRow& a, const ComparedRow& b) { return a.row.start < b.row.start; });
    return rows;
}

} // namespace tov
