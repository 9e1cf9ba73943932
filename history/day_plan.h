#pragma once

#include "history/play_record.h"

#include <QByteArray>
#include <QList>

namespace tov {

// A day as the station will run it: the rows its own day records on the simulated clock,
// in the order they start.
namespace day_plan {

// "HH:mm:ss-HH:mm:ss kind name item outcome reason", empty fields left out.
QByteArray line(const PlayRecord& row);
// The same as one JSON object on a line.
QByteArray jsonLine(const PlayRecord& row);
// Orders rows by their start, keeping the order of rows that start together.
void sortByStart(QList<PlayRecord>& rows);

} // namespace day_plan
} // namespace tov
