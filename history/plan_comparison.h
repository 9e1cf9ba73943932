#pragma once

#include "history/play_record.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace tov {

// How a row of a day's plan compares with what the history says ran.
enum class PlanDifference {
    None,         // ran as planned, or not due yet
    NotRun,       // planned, nothing of it ran
    OtherOutcome, // ran, but ended otherwise (cut, failed)
    OtherTime,    // ran, but started away from its planned time
    NotPlanned,   // ran without being planned
};

struct ComparedRow {
    PlayRecord row; // the planned row, or the row that ran when it was not planned
    std::optional<PlayRecord> ran;
    PlanDifference difference = PlanDifference::None;
};

// Starts closer than this to the planned one count as on time: ticks and a slow start.
inline constexpr int kOnTimeToleranceSeconds = 5;

// Matches the plan's rows with the rows that ran, by kind, name and item: first those on
// time, then the rest of each in the order they start. Plan rows starting after ranUntil are
// not due yet, and the calendar's rows are never compared. In the order they start.
QList<ComparedRow> compareWithHistory(const QList<PlayRecord>& plan, const QList<PlayRecord>& history,
                                      const QDateTime& ranUntil);

} // namespace tov
